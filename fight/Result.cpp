// A bout record and its archive form.
#include "fight/Result.h"

#include "career/BoxingPerson.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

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

void Result::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeInt64("_boxingClass", static_cast<int64_t>(boxingClass_));
    coder.encodeObject("_left", left_);
    coder.encodeObject("_right", right_);
    coder.encodeInt32("_winner", winner_);
    coder.encodeInt32("_cause", static_cast<int32_t>(cause_));
}

void Result::initWithCoder(platform::KeyedUnarchiver& coder) {
    const int64_t boxingClass = coder.decodeInt64("_boxingClass");
    boxingClass_ = boxingClass < 0 ? 0 : static_cast<uint64_t>(boxingClass);
    left_ = coder.decodeObjectOf<BoxingPerson>("_left");
    right_ = coder.decodeObjectOf<BoxingPerson>("_right");
    winner_ = coder.decodeInt32("_winner");
    const int32_t cause = coder.decodeInt32("_cause");
    cause_ = cause < 0 ? 0 : static_cast<uint32_t>(cause);
}

}  // namespace velmora
