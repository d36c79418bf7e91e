// OpenAL Soft behind the sound engine. Every OpenAL call and every piece of engine state is
// taken under one mutex, shared by the main thread and the service thread.
#include "platform/audio/OpenAlSoundEngine.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <alsa/asoundlib.h>

#include <array>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/SoundDecoder.h"
#include "platform/audio/SoundFiles.h"

namespace velmora::platform {
namespace {

constexpr size_t kVoices = 32;
constexpr size_t kStreamBuffers = 4;
constexpr int kStreamDivisor = 4;  // each stream buffer holds a quarter of a second
constexpr int kLoopbackRate = 44100;
constexpr size_t kRenderChunk = 1024;

ALenum formatFor(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

ALint sourceState(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// A source that plays its sound where it is placed, whatever the distance model.
ALuint makeSource() {
    ALuint source = 0;
    alGenSources(1, &source);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    return source;
}

class AlSoundSource;

}  // namespace

struct OpenAlSoundEngine::Impl {
    struct Voice {
        ALuint source = 0;
        PlayId id = 0;
        float gain = 1;
    };

    mutable std::mutex mutex;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    SoundFiles files;

    std::map<std::string, ALuint> buffers;  // effect buffers by file; 0 = not playable
    std::vector<Voice> voices;
    PlayId lastId = 0;
    float effectsGain = 1;
    float musicGain = 1;
    std::vector<std::weak_ptr<AlSoundSource>> sources;

    ALuint musicSource = 0;
    std::array<ALuint, kStreamBuffers> streamBuffers{};
    std::unique_ptr<SoundDecoder> music;
    std::vector<int16_t> streamChunk;
    bool musicLoop = false;
    bool musicPaused = false;
    bool musicAtEnd = false;

    std::thread serviceThread;
    std::condition_variable wake;
    bool stopping = false;

    explicit Impl(std::filesystem::path folder) : files(std::move(folder)) {}
    ~Impl();
    bool start(ALCdevice* dev, const ALCint* attributes);

    ALuint bufferFor(const std::string& file);
    Voice* voiceFor(PlayId id);
    Voice& freeVoice();
    void applyGains();
    void stopMusicLocked();
    bool queueStreamBuffer(ALuint buffer);
    bool serviceLocked();  // true when the track just ended
};

namespace {

// A SoundSource with an OpenAL source of its own; it keeps the engine's device alive.
class AlSoundSource : public SoundSource {
public:
    AlSoundSource(std::shared_ptr<OpenAlSoundEngine::Impl> impl, std::string file, ALuint buffer)
        : impl_(std::move(impl)), file_(std::move(file)) {
        source_ = makeSource();
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(source_, AL_GAIN, impl_->effectsGain);
    }
    ~AlSoundSource() override {
        std::lock_guard lock(impl_->mutex);
        alSourceStop(source_);
        alDeleteSources(1, &source_);
    }
    const std::string& file() const override { return file_; }
    void setLooping(bool looping) override {
        std::lock_guard lock(impl_->mutex);
        looping_ = looping;
        alSourcei(source_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    }
    bool isLooping() const override { return looping_; }
    void play() override {
        std::lock_guard lock(impl_->mutex);
        alSourcePlay(source_);
    }
    void pause() override {
        std::lock_guard lock(impl_->mutex);
        alSourcePause(source_);
    }
    void stop() override {
        std::lock_guard lock(impl_->mutex);
        alSourceStop(source_);
        alSourceRewind(source_);
    }
    bool isPlaying() const override {
        std::lock_guard lock(impl_->mutex);
        return sourceState(source_) == AL_PLAYING;
    }
    // Called with the engine's mutex held.
    void setGainLocked(float gain) { alSourcef(source_, AL_GAIN, gain); }

private:
    std::shared_ptr<OpenAlSoundEngine::Impl> impl_;
    std::string file_;
    ALuint source_ = 0;
    bool looping_ = false;
};

}  // namespace

bool OpenAlSoundEngine::Impl::start(ALCdevice* dev, const ALCint* attributes) {
    device = dev;
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) return false;
    voices.resize(kVoices);
    for (auto& voice : voices) voice.source = makeSource();
    musicSource = makeSource();
    alGenBuffers(static_cast<ALsizei>(streamBuffers.size()), streamBuffers.data());
    return alGetError() == AL_NO_ERROR;
}

OpenAlSoundEngine::Impl::~Impl() {
    if (context) {
        alcMakeContextCurrent(context);
        stopMusicLocked();
        for (auto& voice : voices) alDeleteSources(1, &voice.source);
        alDeleteSources(1, &musicSource);
        alDeleteBuffers(static_cast<ALsizei>(streamBuffers.size()), streamBuffers.data());
        for (auto& [name, buffer] : buffers) {
            if (buffer) alDeleteBuffers(1, &buffer);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
}

ALuint OpenAlSoundEngine::Impl::bufferFor(const std::string& file) {
    if (auto it = buffers.find(file); it != buffers.end()) return it->second;
    ALuint buffer = 0;
    auto path = files.locate(file);
    auto samples = path ? SoundDecoder::decodeAll(*path, true) : std::nullopt;
    if (samples) {
        alGenBuffers(1, &buffer);
        alBufferData(buffer, formatFor(samples->channels), samples->data.data(),
                     static_cast<ALsizei>(samples->data.size() * sizeof(int16_t)), samples->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        }
    }
    if (!buffer) files.reportFailure(file);
    buffers[file] = buffer;
    return buffer;
}

OpenAlSoundEngine::Impl::Voice* OpenAlSoundEngine::Impl::voiceFor(PlayId id) {
    if (id == 0) return nullptr;
    for (auto& voice : voices) {
        if (voice.id == id) return &voice;
    }
    return nullptr;
}

// A voice that is neither playing nor paused, else the one started longest ago.
OpenAlSoundEngine::Impl::Voice& OpenAlSoundEngine::Impl::freeVoice() {
    Voice* oldest = &voices.front();
    for (auto& voice : voices) {
        const ALint state = sourceState(voice.source);
        if (state != AL_PLAYING && state != AL_PAUSED) return voice;
        if (voice.id < oldest->id) oldest = &voice;
    }
    alSourceStop(oldest->source);
    return *oldest;
}

void OpenAlSoundEngine::Impl::applyGains() {
    for (auto& voice : voices) alSourcef(voice.source, AL_GAIN, voice.gain * effectsGain);
    std::erase_if(sources, [](const auto& weak) { return weak.expired(); });
    for (auto& weak : sources) {
        if (auto source = weak.lock()) source->setGainLocked(effectsGain);
    }
}

void OpenAlSoundEngine::Impl::stopMusicLocked() {
    if (!musicSource) return;
    alSourceStop(musicSource);
    alSourcei(musicSource, AL_BUFFER, 0);
    music.reset();
    musicPaused = false;
    musicAtEnd = false;
}

// Decodes the next piece of the track into `buffer` and queues it; a looping track starts
// over at its end. False when the track has nothing more.
bool OpenAlSoundEngine::Impl::queueStreamBuffer(ALuint buffer) {
    const size_t channels = static_cast<size_t>(music->channels());
    const size_t frames = static_cast<size_t>(music->sampleRate() / kStreamDivisor);
    streamChunk.resize(frames * channels);
    size_t got = 0;
    bool rewound = false;
    while (got < frames) {
        const size_t n = music->read(streamChunk.data() + got * channels, frames - got);
        if (n > 0) {
            got += n;
            rewound = false;
            continue;
        }
        if (!musicLoop || rewound) {
            musicAtEnd = true;
            break;
        }
        music->rewind();
        rewound = true;
    }
    if (got == 0) return false;
    alBufferData(buffer, formatFor(music->channels()), streamChunk.data(),
                 static_cast<ALsizei>(got * channels * sizeof(int16_t)), music->sampleRate());
    alSourceQueueBuffers(musicSource, 1, &buffer);
    return true;
}

bool OpenAlSoundEngine::Impl::serviceLocked() {
    if (!music || musicPaused) return false;
    ALint processed = 0;
    alGetSourcei(musicSource, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(musicSource, 1, &buffer);
        if (!musicAtEnd) queueStreamBuffer(buffer);
    }
    if (sourceState(musicSource) != AL_STOPPED) return false;
    ALint queued = 0;
    alGetSourcei(musicSource, AL_BUFFERS_QUEUED, &queued);
    if (queued > 0) {  // ran dry while the track goes on: carry on playing
        alSourcePlay(musicSource);
        return false;
    }
    stopMusicLocked();
    return true;
}

// ALSA's own complaints while OpenAL Soft probes it ("cannot find card" on a machine without
// one) go nowhere. The handler is ALSA's, so stderr itself is never touched: the probe runs
// beside the game, whose log lines must still reach it.
static void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void OpenAlSoundEngine::quietLibraryLog() {
    // OpenAL Soft reads its log level when it first starts; a level set by the user stays.
    // Once set, a second call changes nothing, so a call from the thread that opens the device
    // after the main thread's is safe.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    snd_lib_error_set_handler(&ignoreAlsaError);
}

std::shared_ptr<OpenAlSoundEngine> OpenAlSoundEngine::openDefaultDevice(std::filesystem::path soundsFolder) {
    quietLibraryLog();
    auto impl = std::make_shared<Impl>(std::move(soundsFolder));
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    if (!impl->start(device, nullptr)) return nullptr;
    std::shared_ptr<OpenAlSoundEngine> engine(new OpenAlSoundEngine(impl));
    OpenAlSoundEngine* raw = engine.get();
    impl->serviceThread = std::thread([raw, impl = impl.get()] {
        std::unique_lock lock(impl->mutex);
        while (!impl->stopping) {
            impl->wake.wait_for(lock, std::chrono::milliseconds(20));
            if (impl->stopping) break;
            lock.unlock();
            raw->service();
            lock.lock();
        }
    });
    return engine;
}

std::shared_ptr<OpenAlSoundEngine> OpenAlSoundEngine::openLoopback(std::filesystem::path soundsFolder) {
    quietLibraryLog();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto openLoopbackDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopbackDevice || !render) return nullptr;
    ALCdevice* device = openLoopbackDevice(nullptr);
    if (!device) return nullptr;
    auto impl = std::make_shared<Impl>(std::move(soundsFolder));
    impl->renderSamples = render;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 kLoopbackRate,
                                 0};
    if (!impl->start(device, attributes)) return nullptr;
    return std::shared_ptr<OpenAlSoundEngine>(new OpenAlSoundEngine(impl));
}

OpenAlSoundEngine::OpenAlSoundEngine(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlSoundEngine::~OpenAlSoundEngine() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    if (impl_->serviceThread.joinable()) impl_->serviceThread.join();
    std::lock_guard lock(impl_->mutex);
    impl_->stopMusicLocked();
    for (auto& voice : impl_->voices) alSourceStop(voice.source);
}

void OpenAlSoundEngine::renderLoopback(int16_t* out, size_t frames) {
    if (!impl_->renderSamples) return;
    while (frames > 0) {
        const size_t n = std::min(frames, kRenderChunk);
        {
            std::lock_guard lock(impl_->mutex);
            impl_->renderSamples(impl_->device, out, static_cast<ALCsizei>(n));
        }
        service();
        out += n * 2;
        frames -= n;
    }
}

void OpenAlSoundEngine::service() {
    bool ended = false;
    {
        std::lock_guard lock(impl_->mutex);
        ended = impl_->serviceLocked();
    }
    if (ended) postMusicFinished();
}

void OpenAlSoundEngine::preloadEffect(const std::string& file) {
    std::lock_guard lock(impl_->mutex);
    impl_->bufferFor(file);
}

SoundEngine::PlayId OpenAlSoundEngine::playEffect(const std::string& file, float pitch, float pan,
                                                  float gain) {
    std::lock_guard lock(impl_->mutex);
    const ALuint buffer = impl_->bufferFor(file);
    if (!buffer) return 0;
    auto& voice = impl_->freeVoice();
    if (++impl_->lastId == 0) ++impl_->lastId;
    voice.id = impl_->lastId;
    voice.gain = std::clamp(gain, 0.0f, 1.0f);
    const float x = std::clamp(pan, -1.0f, 1.0f);
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice.source, AL_LOOPING, AL_FALSE);
    alSourcef(voice.source, AL_PITCH, pitch > 0 ? pitch : 1.0f);
    alSource3f(voice.source, AL_POSITION, x, 0, -std::sqrt(1 - x * x));
    alSourcef(voice.source, AL_GAIN, voice.gain * impl_->effectsGain);
    alSourcePlay(voice.source);
    return voice.id;
}

void OpenAlSoundEngine::stopEffect(PlayId id) {
    std::lock_guard lock(impl_->mutex);
    if (auto* voice = impl_->voiceFor(id)) alSourceStop(voice->source);
}

void OpenAlSoundEngine::pauseEffect(PlayId id) {
    std::lock_guard lock(impl_->mutex);
    auto* voice = impl_->voiceFor(id);
    if (voice && sourceState(voice->source) == AL_PLAYING) alSourcePause(voice->source);
}

void OpenAlSoundEngine::resumeEffect(PlayId id) {
    std::lock_guard lock(impl_->mutex);
    auto* voice = impl_->voiceFor(id);
    if (voice && sourceState(voice->source) == AL_PAUSED) alSourcePlay(voice->source);
}

SoundSourcePtr OpenAlSoundEngine::soundSourceForFile(const std::string& file) {
    std::lock_guard lock(impl_->mutex);
    const ALuint buffer = impl_->bufferFor(file);
    if (!buffer) return nullptr;
    auto source = std::make_shared<AlSoundSource>(impl_, file, buffer);
    impl_->sources.push_back(source);
    return source;
}

void OpenAlSoundEngine::preloadMusic(const std::string& file) {
    std::lock_guard lock(impl_->mutex);
    auto path = impl_->files.locate(file);
    if (!path || !SoundDecoder::open(*path)) impl_->files.reportFailure(file);
}

void OpenAlSoundEngine::playMusic(const std::string& file, bool loop) {
    std::lock_guard lock(impl_->mutex);
    impl_->stopMusicLocked();
    auto path = impl_->files.locate(file);
    impl_->music = path ? SoundDecoder::open(*path) : nullptr;
    if (!impl_->music) {
        impl_->files.reportFailure(file);
        return;
    }
    impl_->musicLoop = loop;
    for (ALuint buffer : impl_->streamBuffers) {
        if (!impl_->queueStreamBuffer(buffer)) break;
    }
    alSourcef(impl_->musicSource, AL_GAIN, impl_->musicGain);
    alSourcePlay(impl_->musicSource);
}

void OpenAlSoundEngine::stopMusic() {
    std::lock_guard lock(impl_->mutex);
    impl_->stopMusicLocked();
}

void OpenAlSoundEngine::pauseMusic() {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->music || impl_->musicPaused) return;
    alSourcePause(impl_->musicSource);
    impl_->musicPaused = true;
}

void OpenAlSoundEngine::resumeMusic() {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->music || !impl_->musicPaused) return;
    alSourcePlay(impl_->musicSource);
    impl_->musicPaused = false;
}

bool OpenAlSoundEngine::isMusicPlaying() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->music && !impl_->musicPaused;
}

void OpenAlSoundEngine::applyEffectsGain(float gain) {
    std::lock_guard lock(impl_->mutex);
    impl_->effectsGain = gain;
    impl_->applyGains();
}

void OpenAlSoundEngine::applyMusicGain(float gain) {
    std::lock_guard lock(impl_->mutex);
    impl_->musicGain = gain;
    alSourcef(impl_->musicSource, AL_GAIN, gain);
}

}  // namespace velmora::platform
