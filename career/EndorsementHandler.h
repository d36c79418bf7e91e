// The fixed catalogue of the 127 sponsors; an entry's position is its catalogue index.
#pragma once
#include <memory>
#include <vector>

#include "career/Endorsement.h"

namespace velmora {

class EndorsementHandler {
public:
    static constexpr int kEndorsementCount = 127;

    EndorsementHandler();

    static std::vector<std::shared_ptr<Endorsement>> buildEndorsements();
    const std::vector<std::shared_ptr<Endorsement>>& endorsements() const { return endorsements_; }
    // The entry at a catalogue index; nullptr outside the catalogue.
    const Endorsement* at(int32_t index) const;
    int32_t indexOf(const Endorsement& endorsement) const;
    void debug() const;

private:
    std::vector<std::shared_ptr<Endorsement>> endorsements_;
};

}  // namespace velmora
