// RKNumberFormatter: digit grouping from the right.
#include "foundation/RKNumberFormatter.h"

#include <cinttypes>
#include <mutex>

#include "foundation/GameLocale.h"
#include "foundation/RKString.h"

namespace velmora {

namespace {
std::mutex instanceMutex;
std::shared_ptr<RKNumberFormatter> instance;
}  // namespace

std::shared_ptr<RKNumberFormatter> RKNumberFormatter::sharedInstance() {
    std::lock_guard lock(instanceMutex);
    if (!instance) instance = std::make_shared<RKNumberFormatter>();
    return instance;
}

void RKNumberFormatter::destroy() {
    std::lock_guard lock(instanceMutex);
    instance.reset();
}

std::string RKNumberFormatter::groupDigits(uint64_t magnitude) {
    std::string digits = RKString::stringWithFormat("%" PRIu64, magnitude);
    // Insert from the right end so the earlier positions stay valid.
    for (size_t n = digits.size(); n > 3; n -= 3) digits.insert(n - 3, 1, GameLocale::kGroupingSeparator);
    return digits;
}

std::string RKNumberFormatter::commasToLongLongNumber(int64_t value) const {
    std::string text = groupDigits(magnitude(value));
    return value < 0 ? "-" + text : text;
}

}  // namespace velmora
