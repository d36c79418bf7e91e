// Background threads below the main thread.
//
// On a machine whose cores are all busy, a frame preempted by the game's own background work
// (name lists, pictures, the store's encryption) comes late. Work that no frame waits for
// runs some niceness steps lower, so it yields to the main thread there and runs as fast as
// before on an idle core.
#pragma once

namespace velmora::platform {

class ThreadPriority {
public:
    // Steps below the caller's niceness (a new thread starts at its creator's).
    static constexpr int kBackgroundSteps = 10;
    static constexpr int kLeastPriority = 19;

    // Lowers the calling thread by kBackgroundSteps, no lower than kLeastPriority; a thread
    // the system will not lower is left as it was.
    static void lowerCallingThread();
    // The calling thread's niceness (tests).
    static int callingThreadNiceness();
};

}  // namespace velmora::platform
