// The fixed catalogue of the 15 investments; an entry's position is its catalogue index.
#pragma once
#include <memory>
#include <vector>

#include "career/Investment.h"

namespace velmora {

class InvestmentHandler {
public:
    InvestmentHandler();

    static std::vector<std::shared_ptr<Investment>> buildInvestments();
    const std::vector<std::shared_ptr<Investment>>& investments() const { return investments_; }
    // The entry at a catalogue index; nullptr outside the catalogue.
    const Investment* at(int32_t index) const;
    // The catalogue index of an entry of this catalogue; -1 when it is not one.
    int32_t indexOf(const Investment& investment) const;

private:
    std::vector<std::shared_ptr<Investment>> investments_;
};

}  // namespace velmora
