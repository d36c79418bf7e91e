// Sets the process's local time zone (a POSIX TZ rule, so no zone database is needed) for
// the life of the object.
#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace velmora::test {

// London: GMT, and BST from the last Sunday of March 01:00 to the last Sunday of October 02:00.
inline constexpr const char* kLondon = "GMT0BST,M3.5.0/1,M10.5.0";
// Berlin: CET, CEST from the last Sunday of March 02:00 to the last Sunday of October 03:00.
inline constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
inline constexpr const char* kUtc = "UTC0";

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* rule) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", rule, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace velmora::test
