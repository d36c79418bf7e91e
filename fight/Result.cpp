// A bout record and its archive form.
#include "fight/Result.h"

#include "career/BoxingPerson.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"

namespace velmora {

Result::Result(uint64_t boxingClass, std::shared_ptr<BoxingPerson> left, std::shared_ptr<BoxingPerson> right,
               int32_t winner, uint32_t cause)
    : boxingClass_(boxingClass),
      left_(std::move(left)),
      right_(std::move(right)),
      winner_(winner),
      cause_(cause) {}

std::shared_ptr<BoxingPerson> Result::getWinner() const {
    if (winner_ < 0) return left_;
    if (winner_ > 0) return right_;
    return nullptr;
}

std::shared_ptr<BoxingPerson> Result::getLoser() const {
    if (winner_ < 0) return right_;
    if (winner_ > 0) return left_;
    return nullptr;
}

template <class Self, class Io>
void Result::serialise(Self& self, Io io) {
    io.int64("_boxingClass", self.boxingClass_);
    io.object("_left", self.left_);
    io.object("_right", self.right_);
    io.int32("_winner", self.winner_);
    io.int32("_cause", self.cause_);
}

void Result::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void Result::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
    validate();
}

// A negative stored class or cause (read back above the signed range) counts as 0.
void Result::validate() {
    if (boxingClass_ > static_cast<uint64_t>(INT64_MAX)) boxingClass_ = 0;
    if (cause_ > static_cast<uint32_t>(INT32_MAX)) cause_ = 0;
}

}  // namespace velmora
