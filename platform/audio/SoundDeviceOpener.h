// One opening of the sound device, on a thread of its own: a sound server stuck on a lock
// can keep the open from ever returning, and neither the background pool nor quitting may
// wait for that. Whoever needs the engine waits only as long as it chooses; an open given
// up on closes its device on the opening thread as soon as it returns, so it is never
// heard behind the engine the game went on with.
#pragma once
#include <functional>
#include <memory>
#include <mutex>

#include "platform/process/LeavableThread.h"

namespace velmora::platform {

class SoundEngine;

class SoundDeviceOpener {
public:
    using Factory = std::function<std::shared_ptr<SoundEngine>()>;
    using Opened = std::function<void()>;

    // Starts `factory` at once; `opened` is posted to the main run loop when it returns
    // before the open is given up (a factory that throws gives the silent engine).
    SoundDeviceOpener(Factory factory, Opened opened);
    // Gives the open up when it is still running.
    ~SoundDeviceOpener();
    SoundDeviceOpener(const SoundDeviceOpener&) = delete;
    SoundDeviceOpener& operator=(const SoundDeviceOpener&) = delete;

    // Waits at most `seconds` (of real time) for the engine and hands it over. When the open
    // has not returned by then it is given up and nullptr comes back; so it does once the
    // engine was handed over.
    std::shared_ptr<SoundEngine> takeWithin(double seconds);

private:
    struct Handover {
        std::mutex mutex;
        std::shared_ptr<SoundEngine> engine;
        bool returned = false;
        bool givenUp = false;
    };
    static void open(const Factory& factory, const Opened& opened, Handover& handover);

    std::shared_ptr<Handover> handover_;
    LeavableThread thread_;
};

}  // namespace velmora::platform
