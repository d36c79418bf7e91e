// Starting a desktop helper program (xdg-email, xdg-open) with an argument vector and no
// shell in between, so no text handed to it is ever parsed as a command line.
#pragma once
#include <string>
#include <vector>

namespace velmora::platform {

struct LaunchResult {
    bool started = false;   // the program was found and began to run
    bool finished = false;  // it ended within the wait
    int exitStatus = -1;    // its exit status when it ended normally, else -1
    std::string error;      // why it failed, for the log

    // Started and either still running after the wait (a helper that stays up while the
    // user works in the program it opened) or ended with status 0.
    bool handedOver() const { return started && (!finished || exitStatus == 0); }
};

class ProcessLauncher {
public:
    // Runs `program` (looked up in PATH when it holds no "/") with `args` as argv[1..],
    // standard input from /dev/null, and waits up to `waitSeconds` for it to end. A program
    // still running after the wait is left to run and reaped in the background.
    static LaunchResult run(const std::string& program, const std::vector<std::string>& args,
                            double waitSeconds = 10.0);
};

}  // namespace velmora::platform
