/*
 * Spawns a child program and follows it with two threads: one reads the pipe carrying its output,
 * the other waits for it to end. Both put what they learn under one mutex and notify one condition
 * variable, which the bounded waits sleep on. The constructor starts the threads only after a
 * successful spawn. The destructor kills the child's process group before joining them, since a
 * thread blocked on a live child would hold up the join.
 */
#include "RunningProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

extern char** environ;

namespace velmora::test {
namespace {

// The test's environment with `changes` applied, as "NAME=value" strings.
std::vector<std::string> changedEnvironment(const RunningProgram::Environment& changes) {
    // A map keeps one value per name, so a change replaces the inherited entry instead of adding a
    // second one.
    RunningProgram::Environment all;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const size_t equals = text.find('=');
        // The split is at the first equals sign, so "A=b=c" becomes name "A" and value "b=c". An
        // entry without one is dropped.
        if (equals != std::string::npos) all[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : changes) {
        if (value.empty())
            all.erase(name);
        else
            all[name] = value;
    }
    std::vector<std::string> flat;
    for (const auto& [name, value] : all) flat.push_back(name + "=" + value);
    return flat;
}

// The result points into `strings`, which must stay alive and unchanged until the spawn call
// returns. The closing null is how argv and envp mark their end.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args,
                               const Environment& changes) {
    int output[2];
    // Close-on-exec keeps both pipe ends out of the started program; the copies that dup2 makes
    // below lose the flag and stay open there.
    if (pipe2(output, O_CLOEXEC) != 0) return;
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = changedEnvironment(changes);
    auto argv = pointers(argStrings);
    auto envp = pointers(envStrings);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    // The child starts with every signal handled the default way and none blocked, whatever
    // the test program does with them.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    // A group of its own, so what it leaves behind (a message box it forked) goes with it.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its write end, or the reader would never see the end of the output.
    close(output[1]);
    if (rc != 0) {
        close(output[0]);
        // No thread runs yet, so the line needs no lock. It lets output() tell why the start
        // failed.
        lines_.push_back(program + ": " + std::strerror(rc));
        return;
    }
    // Set before the threads start, because reap() reads it without the lock.
    pid_ = pid;
    reader_ = std::thread([this, fd = output[0]] { readOutput(fd); });
    reaper_ = std::thread([this] { reap(); });
}

RunningProgram::~RunningProgram() {
    if (started()) {
        // A wait of zero only looks at the state. It also counts as running while something still
        // holds the output open.
        const bool running = !waitForExit(0);
        kill(-pid_, SIGKILL);  // the program if it runs, and whatever it left behind
        if (running) waitForExit(60);
    }
    // Destroying a thread that is still joinable would terminate the test program.
    if (reaper_.joinable()) reaper_.join();
    if (reader_.joinable()) reader_.join();
}

void RunningProgram::readOutput(int fd) {
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        // An unfinished line is carried to the next read: "ab\ncd" followed by "ef\n" gives "ab"
        // and "cdef". The lock is taken only after read() returns, so a silent child blocks
        // nobody.
        pending.append(buffer, static_cast<size_t>(got));
        std::lock_guard lock(mutex_);
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            lines_.push_back(pending.substr(0, end));
        changed_.notify_all();
    }
    close(fd);
    std::lock_guard lock(mutex_);
    // Keeps a last line that has no newline at its end.
    if (!pending.empty()) lines_.push_back(pending);
    outputEnded_ = true;
    changed_.notify_all();
}

void RunningProgram::reap() {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    std::lock_guard lock(mutex_);
    // A program killed by SIGKILL (9) gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    changed_.notify_all();
}

std::optional<size_t> RunningProgram::waitForLine(const std::string& text, double seconds, size_t from) {
    std::optional<size_t> found;
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        for (size_t i = from; i < lines_.size() && !found; ++i)
            if (lines_[i].find(text) != std::string::npos) found = i;
        // Lines already searched are skipped at the next wake-up.
        from = lines_.size();
        return found.has_value() || outputEnded_;
    });
    return found;
}

std::vector<std::string> RunningProgram::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::string RunningProgram::output() const {
    std::string all;
    // lines() takes the mutex and returns a copy, so this must not be called with the mutex held.
    for (const auto& line : lines()) all += line + "\n";
    return all;
}

void RunningProgram::signal(int number) const {
    // Reaches the program alone, unlike the destructor's kill, which goes to its whole group.
    if (started()) kill(pid_, number);
}

std::optional<int> RunningProgram::waitForExit(double seconds) {
    std::unique_lock lock(mutex_);
    // Its last lines are read too before the end counts.
    const auto ended = [this] { return status_.has_value() && outputEnded_; };
    if (!changed_.wait_for(lock, std::chrono::duration<double>(seconds), ended)) return std::nullopt;
    return status_;
}

}  // namespace velmora::test
