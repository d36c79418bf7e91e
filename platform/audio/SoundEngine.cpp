// The shared engine opened within a time limit, the master gain with its fade-and-stop, and the
// music-finished notice.
#include "platform/audio/SoundEngine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/audio/OpenAlSoundEngine.h"
#include "platform/audio/SilentSoundEngine.h"
#include "platform/audio/SoundDeviceOpener.h"
#include "platform/log/Log.h"
#include "platform/runloop/RunLoop.h"
#include "platform/settings/Settings.h"

namespace velmora::platform {
namespace {

std::shared_ptr<SoundEngine>& sharedSlot() {
    static std::shared_ptr<SoundEngine> engine;
    return engine;
}

SoundEngine::Factory& factorySlot() {
    static SoundEngine::Factory factory;
    return factory;
}

// The open under way until the shared engine is settled, and who waits for it (main thread
// only). The opener stays after that until the next open, so a given-up thread that has
// since returned is joined rather than left running.
struct PendingOpen {
    std::unique_ptr<SoundDeviceOpener> opener;
    uint64_t generation = 0;  // tells a deadline of an earlier open from this one's
    double deadline = 0;      // on the main run loop's clock
    bool settled = true;
    std::vector<SoundEngine::Completion> waiting;
};

PendingOpen& pendingOpen() {
    static PendingOpen pending;
    return pending;
}

double waitLimit() {
    return Settings::current().waitLimitSeconds;
}

// Puts what the open gave in place (silence when it gave nothing in time) and lets whoever
// waited for it go on, through the main queue.
void settleOpen(std::shared_ptr<SoundEngine> engine) {
    PendingOpen& pending = pendingOpen();
    pending.settled = true;
    if (!engine) {
        logWarning("The sound device did not open within %.1f s: the game goes on without sound",
                   waitLimit());
        engine = std::make_shared<SilentSoundEngine>();
    }
    sharedSlot() = std::move(engine);
    for (auto& waiting : std::exchange(pending.waiting, {})) RunLoop::main().post(std::move(waiting));
}

// Settles the open under way, waiting for it at most `seconds`; an open that has not
// returned by then is given up.
void settleWithin(double seconds) {
    PendingOpen& pending = pendingOpen();
    if (pending.settled) return;
    settleOpen(pending.opener->takeWithin(seconds));
}

void startOpen() {
    PendingOpen& pending = pendingOpen();
    const uint64_t generation = ++pending.generation;
    const double limit = waitLimit();
    const SoundEngine::Factory factory = factorySlot() ? factorySlot() : &SoundEngine::createDefault;
    pending.settled = false;
    pending.deadline = RunLoop::main().now() + limit;
    pending.opener = std::make_unique<SoundDeviceOpener>(factory, [generation] {
        if (pendingOpen().generation == generation) settleWithin(0);
    });
    // Past the limit the game goes on silent even when nothing asks for the engine meanwhile.
    RunLoop::main().dispatchAfter(limit, [generation] {
        if (pendingOpen().generation == generation) settleWithin(0);
    });
}

float clampGain(float gain) {
    return std::clamp(gain, 0.0f, 1.0f);
}

constexpr double kFadeStepSeconds = 0.1;
constexpr float kFadeStep = 0.1f;

}  // namespace

SoundEngine& SoundEngine::shared() {
    return *sharedPtr();
}

std::shared_ptr<SoundEngine> SoundEngine::sharedPtr() {
    auto& slot = sharedSlot();
    if (slot) return slot;
    PendingOpen& pending = pendingOpen();
    if (pending.settled) startOpen();
    // What is left of the open's time limit (all of it when the run loop's clock was reset
    // since the open began).
    const double left = pending.deadline - RunLoop::main().now();
    settleWithin(std::clamp(left, 0.0, waitLimit()));
    return slot;
}

void SoundEngine::install(std::shared_ptr<SoundEngine> engine) {
    // An open still on its way is given up: its device is closed as soon as it opens rather
    // than left playing behind the engine installed.
    PendingOpen& pending = pendingOpen();
    pending.opener.reset();
    pending.settled = true;
    pending.waiting.clear();
    ++pending.generation;
    sharedSlot() = std::move(engine);
}

void SoundEngine::setFactory(Factory factory) {
    factorySlot() = std::move(factory);
}

void SoundEngine::openInBackground(Completion opened) {
    if (sharedSlot()) {
        if (opened) opened();
        return;
    }
    PendingOpen& pending = pendingOpen();
    if (opened) pending.waiting.push_back(std::move(opened));
    if (pending.settled) startOpen();
}

std::shared_ptr<SoundEngine> SoundEngine::createDefault() {
    const char* setting = std::getenv("VELMORA_AUDIO");
    const bool off = setting && (std::strcmp(setting, "off") == 0 || std::strcmp(setting, "0") == 0);
    if (!off) {
        if (auto engine = OpenAlSoundEngine::openDefaultDevice()) return engine;
    }
    return std::make_shared<SilentSoundEngine>();
}

SoundEngine::SoundEngine() : alive_(std::make_shared<SoundEngine*>(this)) {}

SoundEngine::~SoundEngine() = default;

SoundSourcePtr SoundEngine::playLooped(const std::string& file) {
    SoundSourcePtr source = soundSourceForFile(file);
    if (!source) return nullptr;
    source->setLooping(true);
    source->play();
    return source;
}

void SoundEngine::setEffectsGain(float gain) {
    configuredGain_ = clampGain(gain);
    applyFadeGain(configuredGain_);
}

void SoundEngine::applyFadeGain(float gain) {
    appliedGain_ = gain;
    applyEffectsGain(gain);
}

void SoundEngine::setMusicGain(float gain) {
    musicGain_ = clampGain(gain);
    applyMusicGain(musicGain_);
}

void SoundEngine::fadeAndStopEffect(PlayId id, Completion completion) {
    std::weak_ptr<SoundEngine*> alive = alive_;
    RunLoop::main().scheduleTimer(kFadeStepSeconds, true, [this, alive, id, completion](Timer& timer) {
        if (alive.expired()) {
            timer.invalidate();
            return;
        }
        const float next = appliedGain_ - kFadeStep;
        if (next > 0) {
            applyFadeGain(next);
            return;
        }
        timer.invalidate();
        stopEffect(id);
        // The gain the game chose, not the one in force when this fade began: another fade
        // may have been lowering it then.
        applyFadeGain(configuredGain_);
        if (completion) completion();
    });
}

void SoundEngine::postMusicFinished() {
    std::weak_ptr<SoundEngine*> alive = alive_;
    RunLoop::main().post([alive] {
        auto engine = alive.lock();
        if (engine && (*engine)->musicFinished_) (*engine)->musicFinished_();
    });
}

}  // namespace velmora::platform
