// A program run by a test as a player would start it: its own environment, its output
// (standard output and error together) gathered line by line, signals sent to it, and
// waits for a line or for its end that are bounded and end as soon as the event comes.
#pragma once
#include <sys/types.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace velmora::test {

class RunningProgram {
public:
    using Environment = std::map<std::string, std::string>;

    // Starts `program` in a process group of its own with `args`, the test's environment
    // changed by `changes` (an empty value removes the variable) and standard input from
    // /dev/null.
    RunningProgram(const std::string& program, const std::vector<std::string>& args,
                   const Environment& changes);
    // A program still running is killed, and so is anything it left running in its group.
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return pid_ > 0; }
    // Waits at most `seconds` for a line containing `text`, among the lines from `from` on;
    // the line's index, or none (also as soon as the program's output has ended).
    std::optional<size_t> waitForLine(const std::string& text, double seconds, size_t from = 0);
    std::vector<std::string> lines() const;
    // Everything the program printed, for a failure's message.
    std::string output() const;
    void signal(int number) const;
    // Waits at most `seconds` for the program to end; its exit status (128 + the signal when
    // a signal ended it), or none while it still runs.
    std::optional<int> waitForExit(double seconds);

private:
    void readOutput(int fd);
    void reap();

    pid_t pid_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    std::optional<int> status_;
    bool outputEnded_ = false;
    std::thread reader_;
    std::thread reaper_;
};

}  // namespace velmora::test
