// The helper program a bridge starts (xdg-open, xdg-email, ...): its default, or another
// one put in its place (tests use a recording script). Safe to read and change from any
// thread, since hand-overs run in the background.
#pragma once
#include <mutex>
#include <string>

namespace velmora::platform {

class ProgramChoice {
public:
    explicit ProgramChoice(const char* defaultProgram) : default_(defaultProgram) {}

    // An empty text restores the default.
    void set(const std::string& program);
    std::string get() const;

private:
    const char* default_;
    mutable std::mutex mutex_;
    std::string override_;
};

}  // namespace velmora::platform
