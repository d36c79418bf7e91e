// The shared engine, the master gain with its fade-and-stop, and the music-finished notice.
#include "platform/audio/SoundEngine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/audio/OpenAlSoundEngine.h"
#include "platform/audio/SilentSoundEngine.h"

namespace velmora::platform {
namespace {

std::shared_ptr<SoundEngine>& sharedSlot() {
    static std::shared_ptr<SoundEngine> engine;
    return engine;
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
    if (!slot) slot = createDefault();
    return slot;
}

void SoundEngine::install(std::shared_ptr<SoundEngine> engine) {
    sharedSlot() = std::move(engine);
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
