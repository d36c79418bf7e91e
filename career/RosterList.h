// An archivable list of boxers: one class ladder inside the stored world roster.
#pragma once
#include <memory>
#include <vector>

#include "career/BoxingPerson.h"
#include "platform/archive/Archivable.h"

namespace velmora {

class RosterList : public platform::Archivable {
public:
    std::vector<std::shared_ptr<BoxingPerson>> boxers;

    const char* archiveClassName() const override { return "RosterList"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
};

}  // namespace velmora
