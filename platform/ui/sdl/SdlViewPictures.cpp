// Pictures of views.
#include "platform/ui/sdl/SdlViewPictures.h"

#include <algorithm>

namespace velmora::platform::ui {

namespace {

// How a renderer blends a pixel of alpha a (0..255) over another: a GPU weighs by a / 255 and
// rounds; SDL's software copy weighs by a / 256, rounds down, and copies at 255.
struct Weighing {
    int whole;
    bool roundsDown;
};
constexpr Weighing kGpu{255, false}, kSoftware{256, true};

// The pixel that, blended once, turns black into `black` and white into `white`: coverage from
// how far the two stayed apart, colour from what black became. The software renderer's
// rounding down is met by rounding its coverage down and the colour up.
Uint32 blendedOnce(Uint32 black, Uint32 white, Weighing weighing) {
    int apart = 0;
    for (const int shift : {16, 8, 0})
        apart += static_cast<int>((white >> shift) & 0xFF) - static_cast<int>((black >> shift) & 0xFF);
    const int covered = (3 * 255 - apart) * weighing.whole;
    const int alpha =
        std::clamp(weighing.roundsDown ? covered / (3 * 255) : (covered + 382) / (3 * 255), 0, 255);
    if (alpha == 0) return 0;
    if (alpha == 255) return 0xFF000000 | (black & 0xFFFFFF);
    Uint32 pixel = static_cast<Uint32>(alpha) << 24;
    for (const int shift : {16, 8, 0}) {
        const int channel = static_cast<int>((black >> shift) & 0xFF) * weighing.whole;
        const int colour =
            weighing.roundsDown ? (channel + alpha - 1) / alpha : (channel + alpha / 2) / alpha;
        pixel |= static_cast<Uint32>(std::min(255, colour)) << shift;
    }
    return pixel;
}

}  // namespace

SdlViewPictures::SdlViewPictures(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlViewPictures::beginFrame(double pixelScale) {
    if (pixelScale != pixelScale_) clear();
    pixelScale_ = pixelScale;
    ++frame_;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.frame + 1 >= frame_) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        it = pictures_.erase(it);
    }
}

SdlViewPictures::Picture* SdlViewPictures::find(const void* owner, uint64_t key) {
    const auto found = pictures_.find(owner);
    if (found == pictures_.end() || found->second.key != key) return nullptr;
    found->second.frame = frame_;
    return &found->second;
}

SdlViewPictures::Picture* SdlViewPictures::remake(const void* owner, int width, int height) {
    Picture& picture = pictures_[owner];
    if (picture.texture && (picture.width != width || picture.height != height)) {
        SDL_DestroyTexture(picture.texture);
        picture.texture = nullptr;
    }
    if (!picture.texture) {
        picture.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!picture.texture) {
            pictures_.erase(owner);
            return nullptr;
        }
        picture.width = width;
        picture.height = height;
    }
    picture.key = 0;
    picture.frame = frame_;
    return &picture;
}

void SdlViewPictures::readBack(const Picture& picture, bool overWhite) {
    std::vector<Uint32>& pixels = overWhite ? overWhite_ : overBlack_;
    pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             picture.width * 4) != 0)
        std::fill(pixels.begin(), pixels.end(), overWhite ? 0xFFFFFFFF : 0xFF000000);
}

void SdlViewPictures::finish(Picture& picture, uint64_t key, bool opaque) {
    ++made_;
    picture.key = key;
    picture.opaque = opaque;
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    if (opaque) return;
    const Weighing weighing = software_ ? kSoftware : kGpu;
    for (size_t i = 0; i < overBlack_.size(); ++i)
        overBlack_[i] = blendedOnce(overBlack_[i], overWhite_[i], weighing);
    SDL_UpdateTexture(picture.texture, nullptr, overBlack_.data(), picture.width * 4);
}

void SdlViewPictures::clear() {
    for (auto& [owner, picture] : pictures_) SDL_DestroyTexture(picture.texture);
    pictures_.clear();
}

}  // namespace velmora::platform::ui
