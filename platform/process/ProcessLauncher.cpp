// posix_spawnp with an argument vector, then a bounded wait for the child's exit.
#include "platform/process/ProcessLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace velmora::platform {

namespace {

// Polls the child until it ends or the wait is over; true when it ended.
bool waitForExit(pid_t pid, double waitSeconds, int& status) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return true;
        if (done < 0 && errno != EINTR) {
            status = -1;
            return true;  // not ours to wait for any more (SIGCHLD ignored): nothing to reap
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(pause);
        if (pause < std::chrono::milliseconds(20)) pause *= 2;
    }
}

}  // namespace

LaunchResult ProcessLauncher::run(const std::string& program, const std::vector<std::string>& args,
                                  double waitSeconds) {
    LaunchResult result;
    if (program.empty()) {
        result.error = "no program";
        return result;
    }
    std::vector<std::string> storage;
    storage.reserve(args.size() + 1);
    storage.push_back(program);
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(storage.size() + 1);
    for (std::string& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The helper gets none of the game's other open files or sockets.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        result.error = program + ": " + std::strerror(rc);
        return result;
    }
    result.started = true;

    int status = 0;
    if (!waitForExit(pid, waitSeconds, status)) {
        std::thread([pid] {
            int ignored = 0;
            while (waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
            }
        }).detach();
        return result;
    }
    result.finished = true;
    if (status >= 0 && WIFEXITED(status)) {
        result.exitStatus = WEXITSTATUS(status);
        if (result.exitStatus != 0)
            result.error = program + " exit status " + std::to_string(result.exitStatus);
    } else {
        result.error = program + " did not exit normally";
    }
    return result;
}

}  // namespace velmora::platform
