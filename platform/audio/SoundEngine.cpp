// The shared engine, the master gain with its fade-and-stop, and the music-finished notice.
#include "platform/audio/SoundEngine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <future>
#include <utility>
#include <vector>

#include "platform/audio/OpenAlSoundEngine.h"
#include "platform/audio/SilentSoundEngine.h"
#include "platform/runloop/RunLoop.h"

namespace velmora::platform {
namespace {

std::shared_ptr<SoundEngine>& sharedSlot() {
    static std::shared_ptr<SoundEngine> engine;
    return engine;
}

// The engine being opened by openInBackground() until shared() takes it, and who waits
// for it (main thread only; the worker only fulfils the promise).
struct PendingOpen {
    std::shared_future<std::shared_ptr<SoundEngine>> engine;
    std::vector<SoundEngine::Completion> waiting;
};

PendingOpen& pendingOpen() {
    static PendingOpen pending;
    return pending;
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
    auto& opening = pendingOpen().engine;
    if (!slot) slot = opening.valid() ? opening.get() : createDefault();
    opening = {};
    return slot;
}

void SoundEngine::install(std::shared_ptr<SoundEngine> engine) {
    // An open still on its way is waited for, so its device is closed here rather than
    // left playing behind the engine installed.
    auto& opening = pendingOpen().engine;
    if (opening.valid()) opening.wait();
    opening = {};
    sharedSlot() = std::move(engine);
}

void SoundEngine::openInBackground(Completion opened) {
    if (sharedSlot()) {
        if (opened) opened();
        return;
    }
    PendingOpen& pending = pendingOpen();
    if (opened) pending.waiting.push_back(std::move(opened));
    if (pending.engine.valid()) return;
    auto open = std::make_shared<std::promise<std::shared_ptr<SoundEngine>>>();
    pending.engine = open->get_future().share();
    RunLoop::main().runInBackground(
        [open] {
            try {
                open->set_value(createDefault());
            } catch (...) {
                open->set_value(std::make_shared<SilentSoundEngine>());
            }
        },
        [] {
            sharedPtr();
            for (auto& waiting : std::exchange(pendingOpen().waiting, {})) waiting();
        });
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
