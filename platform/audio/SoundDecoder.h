// Decodes a sound file (MP3, WAV, OGG, FLAC: whatever libsndfile reads) into 16-bit
// samples, in one go or piece by piece for streaming.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace velmora::platform {

class SoundDecoder {
public:
    // nullptr when the file cannot be opened or decoded.
    static std::unique_ptr<SoundDecoder> open(const std::filesystem::path& file);
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // 1 or 2: files with more channels are mixed down to mono.
    int channels() const { return outChannels_; }
    int sampleRate() const { return sampleRate_; }
    // Reads up to `frames` frames of interleaved samples; fewer (0 at the end) when the
    // file ends.
    size_t read(int16_t* out, size_t frames);
    void rewind();

    struct Samples {
        std::vector<int16_t> data;  // interleaved
        int channels = 1;
        int sampleRate = 0;
    };
    // The whole file, mixed down to one channel when `mono` (effects are mono so they can
    // be panned). None when unreadable or empty.
    static std::optional<Samples> decodeAll(const std::filesystem::path& file, bool mono);

private:
    SoundDecoder() = default;
    void* file_ = nullptr;  // SNDFILE*, kept out of this header
    int fileChannels_ = 0;
    int outChannels_ = 0;
    int sampleRate_ = 0;
    std::vector<int16_t> scratch_;
};

}  // namespace velmora::platform
