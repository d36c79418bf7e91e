// One line of the money ledger: the running sum of every amount booked under one key.
#pragma once
#include <cstdint>

#include "platform/archive/Archivable.h"

namespace velmora {

class MoneyEntry : public platform::Archivable {
public:
    int64_t amount() const { return amount_; }
    void setAmount(int64_t amount) { amount_ = amount; }

    const char* archiveClassName() const override { return "MoneyEntry"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);

    int64_t amount_ = 0;
};

}  // namespace velmora
