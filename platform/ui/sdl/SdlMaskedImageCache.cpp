// Bounded LRU of pictures cut to the outline they are drawn in.
#include "platform/ui/sdl/SdlMaskedImageCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/ui/sdl/SdlTextureTools.h"

namespace velmora::platform::ui {

// Hands out pictures already cut to an outline, keyed by the outline's position within its pixel
// box. texture() works out that box, fills lookup_ with the box-relative corners and asks
// pictures_ for a match. A miss goes to stillSinceLastFrame(), and only a view that also missed in
// the frame before reaches cut() and is stored. beginFrame() has to run once per frame, because
// that test compares against frame_.
bool SdlMaskedImageCache::View::operator==(const View& other) const {
    return image == other.image && width == other.width && height == other.height &&
           std::equal(corners.begin(), corners.end(), other.corners.begin(), other.corners.end());
}

size_t SdlMaskedImageCache::ViewHash::operator()(const View& view) const {
    size_t hash = std::hash<uint64_t>{}(view.image);
    hash = hash * 1000003u ^ std::hash<int>{}(view.width);
    hash = hash * 1000003u ^ std::hash<int>{}(view.height);
    for (const float value : view.corners) hash = hash * 1000003u ^ std::hash<float>{}(value);
    return hash;
}

SdlMaskedImageCache::SdlMaskedImageCache(SDL_Renderer* renderer, Limits limits)
    : renderer_(renderer), pictures_({limits.pictures, limits.pixels}) {}

SdlMaskedImageCache::~SdlMaskedImageCache() = default;

void SdlMaskedImageCache::beginFrame(double pixelScale) {
    pictures_.setPixelScale(pixelScale);
    ++frame_;
}

bool SdlMaskedImageCache::stillSinceLastFrame(const View& view) {
    const size_t key = ViewHash{}(view);
    // Images 3 and 67 share slot 3, so the id is compared too, and a clash reads as not still.
    Miss& miss = misses_[view.image % kMissSlots];
    // A miss in frame 7 counts only in frame 8: a second miss within frame 7 or one after a gap
    // starts over.
    const bool still = miss.image == view.image && miss.key == key && miss.frame + 1 == frame_;
    miss = {view.image, key, frame_};
    return still;
}

// misses_ is left alone. A picture that was being found has no recent miss, so it needs two frames
// again before it is cut.
void SdlMaskedImageCache::clear() {
    pictures_.clear();
}

SDL_Texture* SdlMaskedImageCache::texture(uint64_t imageId, SDL_Texture* source,
                                          std::span<const SDL_Vertex> outline, SDL_Rect& box) {
    if (!source || outline.size() < 3) return nullptr;
    float left = outline[0].position.x, right = left, top = outline[0].position.y, bottom = top;
    for (const SDL_Vertex& v : outline) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    // Rounding outwards keeps partly covered edge pixels: x from 10.3 to 20.6 gives box.x 10 and
    // box.w 11.
    box = {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)), 0, 0};
    box.w = static_cast<int>(std::ceil(right)) - box.x;
    box.h = static_cast<int>(std::ceil(bottom)) - box.y;
    if (box.w <= 0 || box.h <= 0) return nullptr;

    lookup_.clear();
    // Adding zero turns -0 into 0, so numbers that compare equal also hash equal.
    for (const SDL_Vertex& v : outline)
        lookup_.insert(lookup_.end(), {v.position.x - static_cast<float>(box.x) + 0.0f,
                                       v.position.y - static_cast<float>(box.y) + 0.0f, v.tex_coord.x + 0.0f,
                                       v.tex_coord.y + 0.0f});
    View view;
    view.image = imageId;
    view.width = box.w;
    view.height = box.h;
    // The span points into lookup_, which must not change until the key below has copied it; cut()
    // works in shifted_ and fan_ instead.
    view.corners = lookup_;
    if (const Picture* kept = pictures_.find(view)) return kept->texture;
    if (!stillSinceLastFrame(view)) return nullptr;

    SDL_Texture* made = cut(source, outline, box);
    if (!made) return nullptr;
    ++cuts_;
    Key key{imageId, box.w, box.h, lookup_};
    const size_t pixels = static_cast<size_t>(box.w) * static_cast<size_t>(box.h);
    return pictures_.insert(std::move(key), Picture{made}, pixels).texture;
}

// The outline's fan drawn once, without blending and unmodulated, into a transparent texture
// the size of its box: the texels it covers, and nothing around them.
SDL_Texture* SdlMaskedImageCache::cut(SDL_Texture* source, std::span<const SDL_Vertex> outline,
                                      const SDL_Rect& box) {
    shifted_.assign(outline.begin(), outline.end());
    for (SDL_Vertex& v : shifted_) {
        v.position.x -= static_cast<float>(box.x);
        v.position.y -= static_cast<float>(box.y);
        // Vertex colours are in neither the cut nor the key, so one entry serves every tint.
        v.color = {255, 255, 255, 255};
    }
    fan_.clear();
    // Five corners give the triangles 0 1 2, 0 2 3 and 0 3 4.
    for (int i = 1; i + 1 < static_cast<int>(shifted_.size()); ++i) fan_.insert(fan_.end(), {0, i, i + 1});
    return drawIntoNewTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, box.w, box.h, [&] {
        const TextureState previous = TextureState::exchange(source, TextureState{});
        const bool drawn =
            SDL_RenderGeometry(renderer_, source, shifted_.data(), static_cast<int>(shifted_.size()),
                               fan_.data(), static_cast<int>(fan_.size())) == 0;
        // Runs after a failed draw too, as the source texture is used outside this cache.
        previous.apply(source);
        return drawn;
    });
}

}  // namespace velmora::platform::ui
