// libsndfile behind SoundDecoder.
#include "platform/audio/SoundDecoder.h"

#include <sndfile.h>

namespace velmora::platform {
namespace {

SNDFILE* handle(void* file) {
    return static_cast<SNDFILE*>(file);
}

// Averages each frame of `channels` samples into one.
void mixDown(const int16_t* in, int channels, size_t frames, int16_t* out) {
    for (size_t f = 0; f < frames; ++f) {
        int32_t sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += in[f * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        out[f] = static_cast<int16_t>(sum / channels);
    }
}

}  // namespace

std::unique_ptr<SoundDecoder> SoundDecoder::open(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) return nullptr;
    if (info.channels < 1 || info.samplerate < 1) {
        sf_close(sf);
        return nullptr;
    }
    std::unique_ptr<SoundDecoder> decoder(new SoundDecoder());
    decoder->file_ = sf;
    decoder->fileChannels_ = info.channels;
    decoder->outChannels_ = info.channels <= 2 ? info.channels : 1;
    decoder->sampleRate_ = info.samplerate;
    return decoder;
}

SoundDecoder::~SoundDecoder() {
    if (file_) sf_close(handle(file_));
}

size_t SoundDecoder::read(int16_t* out, size_t frames) {
    if (fileChannels_ == outChannels_) {
        const sf_count_t got = sf_readf_short(handle(file_), out, static_cast<sf_count_t>(frames));
        return got > 0 ? static_cast<size_t>(got) : 0;
    }
    scratch_.resize(frames * static_cast<size_t>(fileChannels_));
    const sf_count_t got = sf_readf_short(handle(file_), scratch_.data(), static_cast<sf_count_t>(frames));
    if (got <= 0) return 0;
    mixDown(scratch_.data(), fileChannels_, static_cast<size_t>(got), out);
    return static_cast<size_t>(got);
}

void SoundDecoder::rewind() {
    sf_seek(handle(file_), 0, SEEK_SET);
}

std::optional<SoundDecoder::Samples> SoundDecoder::decodeAll(const std::filesystem::path& file, bool mono) {
    auto decoder = open(file);
    if (!decoder) return std::nullopt;
    Samples samples;
    samples.channels = decoder->channels();
    samples.sampleRate = decoder->sampleRate();
    constexpr size_t kChunk = 16384;
    std::vector<int16_t> chunk(kChunk * static_cast<size_t>(samples.channels));
    while (size_t got = decoder->read(chunk.data(), kChunk)) {
        samples.data.insert(
            samples.data.end(), chunk.begin(),
            chunk.begin() + static_cast<std::ptrdiff_t>(got * static_cast<size_t>(samples.channels)));
    }
    if (samples.data.empty()) return std::nullopt;
    if (mono && samples.channels == 2) {
        const size_t frames = samples.data.size() / 2;
        std::vector<int16_t> single(frames);
        mixDown(samples.data.data(), 2, frames, single.data());
        samples.data = std::move(single);
        samples.channels = 1;
    }
    return samples;
}

}  // namespace velmora::platform
