#include "platform/audio/SoundDeviceOpener.h"

#include <utility>

#include "platform/audio/SilentSoundEngine.h"
#include "platform/runloop/RunLoop.h"

namespace velmora::platform {

SoundDeviceOpener::SoundDeviceOpener(Factory factory, Opened opened)
    : handover_(std::make_shared<Handover>()),
      thread_([handover = handover_, factory = std::move(factory), opened = std::move(opened)] {
          open(factory, opened, *handover);
      }) {}

SoundDeviceOpener::~SoundDeviceOpener() {
    std::shared_ptr<SoundEngine> unwanted;  // opened but never taken: closed here, out of the lock
    std::lock_guard lock(handover_->mutex);
    handover_->givenUp = true;
    unwanted = std::move(handover_->engine);
}

void SoundDeviceOpener::open(const Factory& factory, const Opened& opened, Handover& handover) {
    std::shared_ptr<SoundEngine> engine;
    try {
        engine = factory();
    } catch (...) {
    }
    if (!engine) engine = std::make_shared<SilentSoundEngine>();
    std::shared_ptr<SoundEngine> unwanted;
    {
        std::lock_guard lock(handover.mutex);
        handover.returned = true;
        if (handover.givenUp) {
            unwanted = std::move(engine);
        } else {
            handover.engine = std::move(engine);
            // Posted under the lock: once the owner has given up, nothing is posted any more.
            if (opened) RunLoop::main().post(opened);
        }
    }
    // `unwanted` closes its device here, on this thread, out of the lock.
}

std::shared_ptr<SoundEngine> SoundDeviceOpener::takeWithin(double seconds) {
    thread_.waitFor(seconds);
    // The open may have returned since the wait ended; then its engine is still taken.
    std::lock_guard lock(handover_->mutex);
    if (!handover_->returned) handover_->givenUp = true;
    return std::move(handover_->engine);
}

}  // namespace velmora::platform
