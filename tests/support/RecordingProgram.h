// A stand-in for a desktop helper program (xdg-email, xdg-open): a tiny script in a temporary
// folder that records the arguments it was started with and exits with a chosen status.
#pragma once
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/TestSupport.h"

namespace velmora::test {

class RecordingProgram {
public:
    // `exitStatus` is what the program ends with; `sleepSeconds` > 0 keeps it running that long
    // after it has recorded its arguments.
    explicit RecordingProgram(int exitStatus = 0, int sleepSeconds = 0) {
        std::ofstream script(path());
        // Output goes nowhere, so a lingering run does not hold the test runner's pipe open.
        script << "#!/bin/sh\nexec >/dev/null 2>&1\n"
               << "printf '%s\\0' \"$@\" > '" << argsFile().string() << ".tmp'\n"
               << "mv '" << argsFile().string() << ".tmp' '" << argsFile().string() << "'\n"
               << "echo call >> '" << (dir_.path() / "calls").string() << "'\n";
        if (sleepSeconds > 0) script << "sleep " << sleepSeconds << "\n";
        script << "exit " << exitStatus << "\n";
        script.close();
        std::filesystem::permissions(path(), std::filesystem::perms::owner_all);
    }

    std::filesystem::path path() const { return dir_.path() / "helper.sh"; }
    const std::filesystem::path& folder() const { return dir_.path(); }

    // How many times the program ran.
    int calls() const {
        std::ifstream in(dir_.path() / "calls");
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }
    // The arguments of the last run (argv[1..]), each exactly as received.
    std::vector<std::string> lastArgs() const {
        std::ifstream in(argsFile(), std::ios::binary);
        const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> args;
        size_t start = 0;
        for (size_t end; (end = all.find('\0', start)) != std::string::npos; start = end + 1) {
            args.push_back(all.substr(start, end - start));
        }
        return args;
    }
    // Waits for a run still going in the background to have recorded its arguments. The
    // limit is reached only when the program never ran: a run takes milliseconds, so a
    // machine with every core busy stays far from it.
    bool waitForCall(int count, double seconds = 30.0) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (calls() < count) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

private:
    std::filesystem::path argsFile() const { return dir_.path() / "args"; }
    TempDir dir_;
};

}  // namespace velmora::test
