// Whole numbers as digits with "," every three from the right and a leading "-" when
// negative, whatever the desktop's locale. One process-wide instance, created on first use.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace velmora {

class RKNumberFormatter {
public:
    static std::shared_ptr<RKNumberFormatter> sharedInstance();
    // Drops the shared instance; the next sharedInstance() makes a new one.
    static void destroy();

    std::string commasToLongLongNumber(int64_t value) const;
    // The digits of a magnitude, grouped ("1,234"); works for every 64-bit magnitude, so the
    // most negative amount needs no absolute value that overflows.
    static std::string groupDigits(uint64_t magnitude);
    // |value| without overflow.
    static uint64_t magnitude(int64_t value) {
        return value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    }
};

}  // namespace velmora
