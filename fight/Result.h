// A record of one bout between two boxers of a class: who fought, who won (-1 left, +1 right,
// 0 a draw) and how it ended. It has a keyed-archive form of its own.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/archive/Archivable.h"

namespace velmora {

class BoxingPerson;

class Result : public platform::Archivable {
public:
    Result() = default;
    Result(uint64_t boxingClass, std::shared_ptr<BoxingPerson> left, std::shared_ptr<BoxingPerson> right,
           int32_t winner, uint32_t cause);

    // The winning / losing boxer; none for a draw.
    std::shared_ptr<BoxingPerson> getWinner() const;
    std::shared_ptr<BoxingPerson> getLoser() const;

    uint64_t boxingClass() const { return boxingClass_; }
    const std::shared_ptr<BoxingPerson>& left() const { return left_; }
    const std::shared_ptr<BoxingPerson>& right() const { return right_; }
    int32_t winner() const { return winner_; }
    uint32_t cause() const { return cause_; }

    const char* archiveClassName() const override { return "Result"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
    // Brings what a load read back within this class's rules.
    void validate();

    uint64_t boxingClass_ = 0;
    std::shared_ptr<BoxingPerson> left_;
    std::shared_ptr<BoxingPerson> right_;
    int32_t winner_ = 0;
    uint32_t cause_ = 0;
};

}  // namespace velmora
