#include "platform/process/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace velmora::platform {

namespace {

// Linux keeps a niceness per thread, addressed by its thread id.
id_t self() {
    return static_cast<id_t>(gettid());
}

}  // namespace

void ThreadPriority::lowerCallingThread() {
    errno = 0;
    const int niceness = getpriority(PRIO_PROCESS, self());
    if (errno == 0) setpriority(PRIO_PROCESS, self(), std::min(niceness + kBackgroundSteps, kLeastPriority));
}

int ThreadPriority::callingThreadNiceness() {
    return getpriority(PRIO_PROCESS, self());
}

}  // namespace velmora::platform
