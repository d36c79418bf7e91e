// Triangles, textures and text on an SDL renderer.
#include "platform/ui/sdl/SdlDrawContext.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <numbers>

#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewPainter.h"
#include "platform/ui/sdl/SdlImage.h"
#include "platform/ui/sdl/SdlRenderTarget.h"

namespace velmora::platform::ui {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kMaxTextPixels = 400;
constexpr int kMaxPictureSide = 4096;

// The four corners of a rectangle, clockwise from the top left.
std::array<Point, 4> corners(const Rect& r) {
    const double x1 = r.origin.x + r.size.width, y1 = r.origin.y + r.size.height;
    return {r.origin, Point{x1, r.origin.y}, Point{x1, y1}, Point{r.origin.x, y1}};
}

// Texture corners of a whole texture, in the order of corners().
constexpr std::array<Point, 4> kWholeTexture{Point{0, 0}, Point{1, 0}, Point{1, 1}, Point{0, 1}};

uint8_t channel(double v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

// The pixel size of what a copy of `source` (the whole texture when null) takes.
SDL_Point copiedSize(SDL_Texture* texture, const SDL_Rect* source) {
    if (source) return {source->w, source->h};
    SDL_Point size{0, 0};
    SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
    return size;
}

// Whether `dest` is within a pixel of `size` each way.
bool nearlySize(const SDL_FRect& dest, SDL_Point size) {
    return std::fabs(dest.w - static_cast<float>(size.x)) < 1 &&
           std::fabs(dest.h - static_cast<float>(size.y)) < 1;
}

// Enough segments that a curve of this size in pixels looks round.
int segmentsFor(double pixelRadius, double sweep) {
    const int full = std::clamp(static_cast<int>(std::ceil(pixelRadius * 0.8)), 12, 96);
    return std::max(2, static_cast<int>(std::ceil(full * std::fabs(sweep) / kTwoPi)));
}

}  // namespace

SdlDrawContext::SdlDrawContext(SDL_Renderer* renderer)
    : renderer_(renderer),
      rendererId_(SdlImage::registerRenderer()),
      texts_(renderer),
      scaledImages_(renderer),
      pictures_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlDrawContext::~SdlDrawContext() {
    if (scratch_) SDL_DestroyTexture(scratch_);
    SdlImage::unregisterRenderer(rendererId_);
}

void SdlDrawContext::beginFrame(double pixelScale, Point pixelOffset) {
    pixelScale_ = pixelScale;
    pixelOffset_ = pixelOffset;
    texts_.setPixelScale(pixelScale);
    scaledImages_.setPixelScale(pixelScale);
    pictures_.beginFrame(pixelScale);
    setState(AffineTransform{}, 1, {});
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlDrawContext::endFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlDrawContext::prepare(const Colour& colour) {
    const double a = colour.alpha * alpha();
    if (a <= 0) return false;
    colour_[0] = channel(colour.red);
    colour_[1] = channel(colour.green);
    colour_[2] = channel(colour.blue);
    colour_[3] = channel(a);
    Rect box;
    if (!clipBox(box)) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return true;
    }
    const int x0 = static_cast<int>(std::floor(box.origin.x * pixelScale_ + pixelOffset_.x));
    const int y0 = static_cast<int>(std::floor(box.origin.y * pixelScale_ + pixelOffset_.y));
    const int x1 =
        static_cast<int>(std::ceil((box.origin.x + box.size.width) * pixelScale_ + pixelOffset_.x));
    const int y1 =
        static_cast<int>(std::ceil((box.origin.y + box.size.height) * pixelScale_ + pixelOffset_.y));
    if (x1 <= x0 || y1 <= y0) return false;  // an empty clip shows nothing (SDL would show all)
    const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &clip);
    return true;
}

double SdlDrawContext::localScale() const {
    const auto& t = transform();
    return pixelScale_ * std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
}

Point SdlDrawContext::toPixels(Point local) const {
    const Point p = transform().apply(local);
    return {p.x * pixelScale_ + pixelOffset_.x, p.y * pixelScale_ + pixelOffset_.y};
}

bool SdlDrawContext::axisAligned() const {
    const auto& t = transform();
    return t.b == 0 && t.c == 0 && t.a > 0 && t.d > 0;
}

SDL_FRect SdlDrawContext::pixelRect(const Rect& local) const {
    const Point a = toPixels(local.origin);
    const Point b = toPixels({local.origin.x + local.size.width, local.origin.y + local.size.height});
    return {static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x - a.x),
            static_cast<float>(b.y - a.y)};
}

void SdlDrawContext::fillPixelRect(const SDL_FRect& rect) {
    // An opaque fill needs no blending, which the software renderer does much faster.
    SDL_SetRenderDrawBlendMode(renderer_, colour_[3] == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colour_[0], colour_[1], colour_[2], colour_[3]);
    SDL_RenderFillRectF(renderer_, &rect);
}

void SdlDrawContext::copyTexture(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest,
                                 bool opaque) {
    SDL_SetTextureColorMod(texture, colour_[0], colour_[1], colour_[2]);
    SDL_SetTextureAlphaMod(texture, colour_[3]);
    const bool plainCopy = opaque && colour_[3] == 255;
    if (plainCopy) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_Point size = copiedSize(texture, source);
    // Within a pixel of the texture's own size: copy it unscaled on whole pixels, which the
    // software renderer does several times faster than a stretch (and it stays sharper).
    if (nearlySize(dest, size)) {
        const SDL_Rect exact{static_cast<int>(std::lround(dest.x)), static_cast<int>(std::lround(dest.y)),
                             size.x, size.y};
        SDL_RenderCopy(renderer_, texture, source, &exact);
    } else {
        SDL_RenderCopyF(renderer_, texture, source, &dest);
    }
    // Triangles drawn with the texture later take its blend mode.
    if (plainCopy) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void SdlDrawContext::copyImage(const SdlImage& image, SDL_Texture* texture, const SDL_Rect* part,
                               const SDL_FRect& dest) {
    if (software_ && !nearlySize(dest, copiedSize(texture, part))) {
        // The whole pixels the renderer's scaled copy would cover (it truncates the same way),
        // so the kept picture lands where the stretch did.
        const SDL_Rect exact{static_cast<int>(dest.x), static_cast<int>(dest.y), static_cast<int>(dest.w),
                             static_cast<int>(dest.h)};
        if (exact.w <= 0 || exact.h <= 0) return;
        if (SDL_Texture* scaled = scaledImages_.texture(image.id(), texture, part, exact.w, exact.h)) {
            const SDL_FRect at{static_cast<float>(exact.x), static_cast<float>(exact.y),
                               static_cast<float>(exact.w), static_cast<float>(exact.h)};
            return copyTexture(scaled, nullptr, at, image.isOpaque());
        }
    }
    copyTexture(texture, part, dest, image.isOpaque());
}

void SdlDrawContext::addVertex(Point local, float u, float v) {
    const Point p = toPixels(local);
    SDL_Vertex vertex;
    vertex.position = {static_cast<float>(p.x), static_cast<float>(p.y)};
    vertex.color = {colour_[0], colour_[1], colour_[2], colour_[3]};
    vertex.tex_coord = {u, v};
    vertices_.push_back(vertex);
}

void SdlDrawContext::flush(SDL_Texture* texture) {
    if (!indices_.empty()) {
        if (texture) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        // An opaque plain colour needs no blending: the software renderer then writes the
        // triangles straight into the frame instead of through a scratch surface each.
        const bool opaque = !texture && colour_[3] == 255;
        SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

void SdlDrawContext::fan(Point centre, const std::vector<Point>& ring, bool closed) {
    if (ring.size() < 2) return;
    const int base = static_cast<int>(vertices_.size());
    addVertex(centre);
    for (const Point& p : ring) addVertex(p);
    const int n = static_cast<int>(ring.size());
    const int edges = closed ? n : n - 1;
    for (int i = 0; i < edges; ++i) {
        indices_.insert(indices_.end(), {base, base + 1 + i, base + 1 + (i + 1) % n});
    }
}

void SdlDrawContext::strip(const std::vector<Point>& outer, const std::vector<Point>& inner, bool closed) {
    const int n = static_cast<int>(std::min(outer.size(), inner.size()));
    if (n < 2) return;
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < n; ++i) {
        addVertex(outer[static_cast<size_t>(i)]);
        addVertex(inner[static_cast<size_t>(i)]);
    }
    const int edges = closed ? n : n - 1;
    for (int i = 0; i < edges; ++i) {
        const int o0 = base + 2 * i, i0 = o0 + 1;
        const int o1 = base + 2 * ((i + 1) % n), i1 = o1 + 1;
        indices_.insert(indices_.end(), {o0, o1, i0, i0, o1, i1});
    }
}

void SdlDrawContext::arcPoints(Point centre, double radius, double start, double end,
                               std::vector<Point>& out) const {
    const int segments = segmentsFor(radius * localScale(), end - start);
    out.clear();
    for (int i = 0; i <= segments; ++i) {
        const double a = start + (end - start) * i / segments;
        out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
}

bool SdlDrawContext::needsOutlineClip() const {
    for (const ClipRegion& clip : clips()) {
        if (clip.cornerRadius > 0 || clip.transform.b != 0 || clip.transform.c != 0) return true;
    }
    return false;
}

void SdlDrawContext::pixelCorners(std::span<const Point> local, std::span<const Point> uv) {
    polygon_.clear();
    for (size_t i = 0; i < local.size(); ++i) {
        const Point p = toPixels(local[i]);
        const Point t = i < uv.size() ? uv[i] : Point{};
        polygon_.push_back({p.x, p.y, static_cast<float>(t.x), static_cast<float>(t.y)});
    }
}

namespace {

// Sutherland-Hodgman: puts into `out` the part of `polygon` on the inner side of the edge
// a-b (`sign` says which side of the outline's edges is inside).
void cutByEdge(const std::vector<SdlDrawContext::Corner>& polygon, Point a, Point b, double sign,
               std::vector<SdlDrawContext::Corner>& out) {
    using Corner = SdlDrawContext::Corner;
    auto side = [&](const Corner& c) {
        return sign * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    };
    out.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Corner& p = polygon[i];
        const Corner& q = polygon[(i + 1) % polygon.size()];
        const double sp = side(p), sq = side(q);
        if (sp >= 0) out.push_back(p);
        if ((sp >= 0) != (sq >= 0)) {
            const double t = sp / (sp - sq);
            out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t,
                           static_cast<float>(p.u + (q.u - p.u) * t),
                           static_cast<float>(p.v + (q.v - p.v) * t)});
        }
    }
}

}  // namespace

SdlDrawContext::ClipOutline& SdlDrawContext::clipOutline(size_t depth, const ClipRegion& clip) {
    if (outlines_.size() <= depth) outlines_.resize(depth + 1);
    ClipOutline& o = outlines_[depth];
    const bool same = o.region.transform == clip.transform && o.region.rect == clip.rect &&
                      o.region.cornerRadius == clip.cornerRadius && o.pixelScale == pixelScale_ &&
                      o.pixelOffset == pixelOffset_ && !o.points.empty();
    if (same) return o;
    o.region = clip;
    o.pixelScale = pixelScale_;
    o.pixelOffset = pixelOffset_;
    o.rowsReady = false;
    roundedRectPath(clip.rect, clip.cornerRadius,
                    segmentsFor(clip.cornerRadius * pixelScale_, std::numbers::pi / 2), o.points);
    double area = 0;
    for (Point& p : o.points) {
        const Point w = clip.transform.apply(p);
        p = {w.x * pixelScale_ + pixelOffset_.x, w.y * pixelScale_ + pixelOffset_.y};
    }
    for (size_t i = 0; i < o.points.size(); ++i) {
        const Point& a = o.points[i];
        const Point& b = o.points[(i + 1) % o.points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    o.sign = area >= 0 ? 1 : -1;
    return o;
}

void SdlDrawContext::drawClipped(SDL_Texture* texture) {
    for (size_t depth = 0; depth < clips().size(); ++depth) {
        if (polygon_.size() < 3) return;
        const ClipOutline& outline = clipOutline(depth, clips()[depth]);
        const std::vector<Point>& points = outline.points;
        for (size_t i = 0; i < points.size() && polygon_.size() >= 3; ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            if (a.x == b.x && a.y == b.y) continue;  // a corner of radius 0 repeats its point
            cutByEdge(polygon_, a, b, outline.sign, cutPolygon_);
            polygon_.swap(cutPolygon_);
        }
    }
    if (polygon_.size() < 3) return;
    const int base = static_cast<int>(vertices_.size());
    for (const Corner& c : polygon_) vertices_.push_back(vertexAt(c));
    if (texture) return drawTexturedFan(texture, base);
    triangulateDownwards(base);
    flush();
}

// The pixels a convex outline covers, row by row: a pixel is inside when its centre is, as a
// rasteriser decides.
void SdlDrawContext::findRows(ClipOutline& outline) {
    const std::vector<Point>& points = outline.points;
    double top = points.empty() ? 0 : points[0].y, bottom = top;
    for (const Point& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    outline.firstRow = static_cast<int>(std::floor(top));
    const int rows = std::max(0, static_cast<int>(std::ceil(bottom)) - outline.firstRow);
    outline.rows.assign(static_cast<size_t>(rows), {0, 0});
    for (int row = 0; row < rows; ++row) {
        const double y = outline.firstRow + row + 0.5;
        double left = INFINITY, right = -INFINITY;
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            if ((a.y <= y) == (b.y <= y)) continue;
            const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (left < right)
            outline.rows[static_cast<size_t>(row)] = {static_cast<int>(std::ceil(left - 0.5)),
                                                      static_cast<int>(std::ceil(right - 0.5))};
    }
    outline.rowsReady = true;
}

std::pair<int, int> SdlDrawContext::rowInsideClips(int y) {
    std::pair<int, int> inside{INT_MIN, INT_MAX};
    for (size_t depth = 0; depth < clips().size(); ++depth) {
        ClipOutline& outline = clipOutline(depth, clips()[depth]);
        if (!outline.rowsReady) findRows(outline);
        const int row = y - outline.firstRow;
        if (row < 0 || row >= static_cast<int>(outline.rows.size())) return {0, 0};
        const auto [left, right] = outline.rows[static_cast<size_t>(row)];
        inside = {std::max(inside.first, left), std::min(inside.second, right)};
    }
    return inside;
}

SDL_Texture* SdlDrawContext::resampled(SDL_Texture* texture, const SDL_Rect* part, int width, int height) {
    if (!scratch_ || scratchWidth_ < width || scratchHeight_ < height) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratchWidth_ = std::max(scratchWidth_, width);
        scratchHeight_ = std::max(scratchHeight_, height);
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     scratchWidth_, scratchHeight_);
        if (!scratch_) {
            scratchWidth_ = scratchHeight_ = 0;
            return nullptr;
        }
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    }
    const SdlRenderTarget target(renderer_, scratch_);
    if (!target.isActive()) return nullptr;
    // The renderer's own scaled copy, unblended, so every texel keeps its alpha.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect to{0, 0, width, height};
    SDL_RenderCopy(renderer_, texture, part, &to);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return scratch_;
}

// SDL's software renderer maps a textured triangle pixel by pixel at a few hundred
// instructions each, which made round portraits most of a fight frame. There an upright
// picture in a rounded clip is copied instead, one copy per run of rows that the outline
// crosses at the same columns: the pixels a plain copy of the picture gives (resampled first,
// like any upright picture drawn at another size), cut where the clip's outline passes.
void SdlDrawContext::copyCut(SDL_Texture* texture, const SDL_Rect* part, const SDL_FRect& dest, bool opaque) {
    const SDL_Point size = copiedSize(texture, part);
    SDL_Texture* from = texture;
    SDL_Point origin = part ? SDL_Point{part->x, part->y} : SDL_Point{0, 0};
    SDL_Rect at{};
    if (nearlySize(dest, size)) {
        at = {static_cast<int>(std::lround(dest.x)), static_cast<int>(std::lround(dest.y)), size.x, size.y};
    } else {
        // Where the renderer's own scaled copy lands: it truncates.
        at = {static_cast<int>(dest.x), static_cast<int>(dest.y), static_cast<int>(dest.w),
              static_cast<int>(dest.h)};
        if (at.w <= 0 || at.h <= 0) return;
        from = resampled(texture, part, at.w, at.h);
        if (!from) return;
        origin = {0, 0};
    }
    SDL_SetTextureColorMod(from, colour_[0], colour_[1], colour_[2]);
    SDL_SetTextureAlphaMod(from, colour_[3]);
    const bool plainCopy = opaque && colour_[3] == 255;
    if (plainCopy) SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    std::pair<int, int> run{0, 0};
    int runTop = at.y, runRows = 0;
    const auto copyRun = [&] {
        if (runRows == 0 || run.second <= run.first) return;
        const int w = run.second - run.first;
        const SDL_Rect source{origin.x + run.first - at.x, origin.y + runTop - at.y, w, runRows};
        const SDL_Rect target{run.first, runTop, w, runRows};
        SDL_RenderCopy(renderer_, from, &source, &target);
    };
    for (int y = at.y; y < at.y + at.h; ++y) {
        auto [left, right] = rowInsideClips(y);
        left = std::max(left, at.x);
        right = std::max(left, std::min(right, at.x + at.w));
        if (runRows > 0 && left == run.first && right == run.second) {
            ++runRows;
            continue;
        }
        copyRun();
        run = {left, right};
        runTop = y;
        runRows = 1;
    }
    copyRun();
    if (plainCopy) SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
}

SDL_Vertex SdlDrawContext::vertexAt(const Corner& c) const {
    SDL_Vertex vertex;
    vertex.position = {static_cast<float>(c.x), static_cast<float>(c.y)};
    vertex.color = {colour_[0], colour_[1], colour_[2], colour_[3]};
    vertex.tex_coord = {c.u, c.v};
    return vertex;
}

namespace {

constexpr int kBandRows = 8;

// A triangle that covers little of its bounding box, which SDL's software rasteriser scans
// whole: worth drawing in bands.
bool isSliver(const SdlDrawContext::Corner& a, const SdlDrawContext::Corner& b,
              const SdlDrawContext::Corner& c) {
    const double width = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    const double height = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
    const double area = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    return height > 2 * kBandRows && width * height > 1024 && area < width * height / 4;
}

}  // namespace

// Textured triangles keep the fan from the first corner: SDL's software renderer maps texture
// positions triangle by triangle, so other triangles would move texels. The long slivers of
// the fan are drawn band by band instead, each under a clip rectangle around its part of the
// band: the same pixels, without scanning the sliver's whole bounding box each time. A GPU
// renderer draws the fan as it is (bands would only cost it draw calls).
void SdlDrawContext::drawTexturedFan(SDL_Texture* texture, int base) {
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    if (clipped) {
        SDL_RenderGetClipRect(renderer_, &clip);
    } else {
        SDL_GetRendererOutputSize(renderer_, &clip.w, &clip.h);
    }
    slivers_.clear();
    for (size_t i = 1; i + 1 < polygon_.size(); ++i) {
        if (software_ && isSliver(polygon_[0], polygon_[i], polygon_[i + 1])) {
            slivers_.push_back(i);
            continue;
        }
        const int corner = base + static_cast<int>(i);
        indices_.insert(indices_.end(), {base, corner, corner + 1});
    }
    flush(texture);
    for (const size_t i : slivers_) drawInBands(texture, i, clip);
    if (!slivers_.empty()) SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
}

// Draws the fan's triangle (0, i, i + 1) of polygon_ once per band of rows it crosses.
void SdlDrawContext::drawInBands(SDL_Texture* texture, size_t i, const SDL_Rect& clip) {
    const Corner& a = polygon_[0];
    const Corner& b = polygon_[i];
    const Corner& c = polygon_[i + 1];
    const SDL_Vertex triangle[3] = {vertexAt(a), vertexAt(b), vertexAt(c)};
    const int top = std::max(clip.y, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))) - 1);
    const int bottom = std::min(clip.y + clip.h, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))) + 1);
    for (int y = top; y < bottom; y += kBandRows) {
        const int rows = std::min(kBandRows, bottom - y);
        // The triangle's part within the band's rows, for its left and right ends. The
        // rasteriser snaps corners to whole pixels, which moves a flat sliver's edge by many
        // pixels along a row: the part is taken a row beyond the band each way, with a pixel
        // of margin either side.
        const double above = y - 1.0, below = y + rows + 1.0;
        band_.assign({a, b, c});
        cutByEdge(band_, {0, above}, {1, above}, 1, cutPolygon_);
        cutByEdge(cutPolygon_, {1, below}, {0, below}, 1, band_);
        if (band_.empty()) continue;
        double left = band_[0].x, right = band_[0].x;
        for (const Corner& corner : band_) {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
        }
        const int x0 = std::max(clip.x, static_cast<int>(std::floor(left)) - 1);
        const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(right)) + 1);
        if (x1 <= x0) continue;
        const SDL_Rect part{x0, y, x1 - x0, rows};
        SDL_RenderSetClipRect(renderer_, &part);
        SDL_RenderGeometry(renderer_, texture, triangle, 3, nullptr, 0);
    }
}

// SDL's software rasteriser scans each triangle's whole bounding box, so a fan over a
// many-sided outline (a round portrait clip) scans its box dozens of times. Walking both
// sides of the convex polygon from its top down, always taking the higher next corner, gives
// triangles that each span only a band of rows: the same pixels, a fraction of the work.
void SdlDrawContext::triangulateDownwards(int base) {
    const size_t n = polygon_.size();
    size_t top = 0;
    for (size_t i = 1; i < n; ++i) {
        if (polygon_[i].y < polygon_[top].y) top = i;
    }
    size_t left = top, right = top;
    for (size_t taken = 1; taken < n; ++taken) {
        const size_t nextRight = (right + 1) % n, nextLeft = (left + n - 1) % n;
        const bool takeRight = polygon_[nextRight].y <= polygon_[nextLeft].y;
        const size_t next = takeRight ? nextRight : nextLeft;
        if (left != right) {
            indices_.insert(indices_.end(), {base + static_cast<int>(left), base + static_cast<int>(right),
                                             base + static_cast<int>(next)});
        }
        (takeRight ? right : left) = next;
    }
}

int SdlDrawContext::cornerSegments(double radius) const {
    return segmentsFor(std::max(radius, 0.0) * localScale(), std::numbers::pi / 2);
}

// Clockwise from the top-left corner's arc; given the same segment count, an outer
// and an inner outline can be joined point by point.
void SdlDrawContext::roundedRectPath(const Rect& rect, double radius, int segments,
                                     std::vector<Point>& path) {
    const double w = rect.size.width, h = rect.size.height;
    const double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
    const double x0 = rect.origin.x, y0 = rect.origin.y, x1 = x0 + w, y1 = y0 + h;
    const double pi = std::numbers::pi;
    const Point centres[4] = {{x0 + r, y0 + r}, {x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}};
    path.clear();
    for (int corner = 0; corner < 4; ++corner) {
        const double start = pi + corner * pi / 2;
        for (int i = 0; i <= segments; ++i) {
            const double a = start + (pi / 2) * i / segments;
            path.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
        }
    }
}

void SdlDrawContext::fillRect(const Rect& rect, const Colour& colour) {
    if (rect.size.width <= 0 || rect.size.height <= 0 || !prepare(colour)) return;
    if (needsOutlineClip()) {
        pixelCorners(corners(rect));
        return drawClipped();
    }
    if (axisAligned()) return fillPixelRect(pixelRect(rect));
    const double x0 = rect.origin.x, y0 = rect.origin.y;
    const double x1 = x0 + rect.size.width, y1 = y0 + rect.size.height;
    addVertex({x0, y0});
    addVertex({x1, y0});
    addVertex({x1, y1});
    addVertex({x0, y1});
    indices_ = {0, 1, 2, 0, 2, 3};
    flush();
}

void SdlDrawContext::fillRoundedRect(const Rect& rect, double radius, const Colour& colour) {
    if (radius <= 0) return fillRect(rect, colour);
    if (rect.size.width <= 0 || rect.size.height <= 0 || !prepare(colour)) return;
    if (needsOutlineClip()) {
        roundedRectPath(rect, radius, cornerSegments(radius), path_);
        pixelCorners(path_);
        return drawClipped();
    }
    if (axisAligned()) return fillRoundedRectAligned(rect, radius);
    roundedRectPath(rect, radius, cornerSegments(radius), path_);
    fan({rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2}, path_, true);
    flush();
}

// Upright: three rectangles (the fast path) and the four corners as small fans.
void SdlDrawContext::fillRoundedRectAligned(const Rect& rect, double radius) {
    const double w = rect.size.width, h = rect.size.height;
    const double r = std::min(radius, std::min(w, h) / 2);
    const double x0 = rect.origin.x, y0 = rect.origin.y;
    fillPixelRect(pixelRect({{x0, y0 + r}, {w, h - 2 * r}}));
    fillPixelRect(pixelRect({{x0 + r, y0}, {w - 2 * r, r}}));
    fillPixelRect(pixelRect({{x0 + r, y0 + h - r}, {w - 2 * r, r}}));
    const double pi = std::numbers::pi;
    const Point centres[4] = {
        {x0 + r, y0 + r}, {x0 + w - r, y0 + r}, {x0 + w - r, y0 + h - r}, {x0 + r, y0 + h - r}};
    for (int corner = 0; corner < 4; ++corner) {
        const double start = pi + corner * pi / 2;
        arcPoints(centres[corner], r, start, start + pi / 2, path_);
        fan(centres[corner], path_, false);
    }
    flush();
}

void SdlDrawContext::strokeRoundedRect(const Rect& rect, double radius, double lineWidth,
                                       const Colour& colour) {
    if (lineWidth <= 0 || rect.size.width <= 0 || rect.size.height <= 0 || !prepare(colour)) return;
    const double w = std::min(lineWidth, std::min(rect.size.width, rect.size.height) / 2);
    if (radius <= 0 && axisAligned()) {
        const double x0 = rect.origin.x, y0 = rect.origin.y, rw = rect.size.width, rh = rect.size.height;
        fillPixelRect(pixelRect({{x0, y0}, {rw, w}}));
        fillPixelRect(pixelRect({{x0, y0 + rh - w}, {rw, w}}));
        fillPixelRect(pixelRect({{x0, y0 + w}, {w, rh - 2 * w}}));
        fillPixelRect(pixelRect({{x0 + rw - w, y0 + w}, {w, rh - 2 * w}}));
        return;
    }
    const Rect inner{{rect.origin.x + w, rect.origin.y + w},
                     {rect.size.width - 2 * w, rect.size.height - 2 * w}};
    const int segments = cornerSegments(radius);
    roundedRectPath(rect, radius, segments, path_);
    roundedRectPath(inner, std::max(0.0, radius - w), segments, innerPath_);
    strip(path_, innerPath_, true);
    flush();
}

void SdlDrawContext::drawImage(const Image& image, const Rect& dest, const Rect* source) {
    const auto* sdlImage = dynamic_cast<const SdlImage*>(&image);
    if (!sdlImage || dest.size.width <= 0 || dest.size.height <= 0 || !prepare(colours::white)) return;
    SDL_Texture* texture = sdlImage->textureFor(renderer_, rendererId_);
    if (!texture) return;
    const Size size = image.size();
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (source && size.width > 0 && size.height > 0) {
        u0 = static_cast<float>(source->origin.x / size.width);
        v0 = static_cast<float>(source->origin.y / size.height);
        u1 = static_cast<float>((source->origin.x + source->size.width) / size.width);
        v1 = static_cast<float>((source->origin.y + source->size.height) / size.height);
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect part{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                        static_cast<int>(std::lround((u1 - u0) * tw)),
                        static_cast<int>(std::lround((v1 - v0) * th))};
    if (needsOutlineClip()) {
        if (software_ && axisAligned())
            return copyCut(texture, source ? &part : nullptr, pixelRect(dest), sdlImage->isOpaque());
        const std::array<Point, 4> uv{Point{u0, v0}, Point{u1, v0}, Point{u1, v1}, Point{u0, v1}};
        pixelCorners(corners(dest), uv);
        return drawClipped(texture);
    }
    if (axisAligned()) return copyImage(*sdlImage, texture, source ? &part : nullptr, pixelRect(dest));
    const double x0 = dest.origin.x, y0 = dest.origin.y;
    const double x1 = x0 + dest.size.width, y1 = y0 + dest.size.height;
    addVertex({x0, y0}, u0, v0);
    addVertex({x1, y0}, u1, v0);
    addVertex({x1, y1}, u1, v1);
    addVertex({x0, y1}, u0, v1);
    indices_ = {0, 1, 2, 0, 2, 3};
    flush(texture);
}

void SdlDrawContext::drawText(std::string_view utf8, const Font& font, const Colour& colour, Point origin) {
    if (utf8.empty() || font.size <= 0) return;
    const double scale = localScale();
    if (scale <= 0) return;
    const int pixelSize = std::clamp(static_cast<int>(std::lround(font.size * scale)), 1, kMaxTextPixels);
    if (!prepare(colour)) return;
    const SdlTextCache::Run* text = texts_.run(utf8, font, pixelSize);
    if (!text) return;
    // The texture's pixels are device pixels at `pixelSize`; back in local points they span:
    const double perPixel = font.size / pixelSize;
    const double x0 = origin.x, y0 = origin.y - text->ascent * perPixel;
    // Small pixel sizes are hinted wider than the layout measured: squeeze such a run back to
    // its measured width so it never runs past the end of its label.
    const double drawn = text->width * perPixel;
    const double width = text->measured > 0 ? std::min(drawn, text->measured) : drawn;
    const double x1 = x0 + width, y1 = y0 + text->height * perPixel;
    const Rect quad{{x0, y0}, {x1 - x0, y1 - y0}};
    if (needsOutlineClip()) {
        if (software_ && axisAligned()) return copyCut(text->texture, nullptr, pixelRect(quad), false);
        pixelCorners(corners(quad), kWholeTexture);
        return drawClipped(text->texture);
    }
    if (axisAligned()) return copyTexture(text->texture, nullptr, pixelRect(quad));
    addVertex({x0, y0}, 0, 0);
    addVertex({x1, y0}, 1, 0);
    addVertex({x1, y1}, 1, 1);
    addVertex({x0, y1}, 0, 1);
    indices_ = {0, 1, 2, 0, 2, 3};
    flush(text->texture);
}

void SdlDrawContext::strokeArc(Point centre, double radius, double lineWidth, double startAngle,
                               double endAngle, const Colour& colour, bool roundCaps) {
    if (lineWidth <= 0 || radius <= 0 || startAngle == endAngle || !prepare(colour)) return;
    const double half = lineWidth / 2;
    const double sweep = std::clamp(endAngle - startAngle, -kTwoPi, kTwoPi);
    const double end = startAngle + sweep;
    arcPoints(centre, radius + half, startAngle, end, path_);
    arcPoints(centre, std::max(0.0, radius - half), startAngle, end, innerPath_);
    strip(path_, innerPath_, false);
    if (roundCaps && std::fabs(sweep) < kTwoPi) {
        const double direction = sweep > 0 ? 1 : -1;
        for (const double angle : {startAngle, end}) {
            const Point cap{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
            // The half disc outside the arc's end.
            const double outward = angle == startAngle ? angle - direction * std::numbers::pi / 2
                                                       : angle + direction * std::numbers::pi / 2;
            arcPoints(cap, half, outward - std::numbers::pi / 2, outward + std::numbers::pi / 2, capPath_);
            fan(cap, capPath_, false);
        }
    }
    flush();
}

void SdlDrawContext::fillPie(Point centre, double radius, double startAngle, double endAngle,
                             const Colour& colour) {
    if (radius <= 0 || startAngle == endAngle || !prepare(colour)) return;
    const double sweep = std::clamp(endAngle - startAngle, -kTwoPi, kTwoPi);
    arcPoints(centre, radius, startAngle, startAngle + sweep, path_);
    fan(centre, path_, false);
    flush();
}

// --- Views drawn as one picture ---

bool SdlDrawContext::leavesOut(const View& view) {
    return making_ > 0 && view.layer().hasAnimations();
}

namespace {

uint64_t pictureKey(uint64_t digest, const SDL_Rect& area, double pixelScale) {
    uint64_t key = digest;
    for (const uint64_t v :
         {static_cast<uint64_t>(static_cast<uint32_t>(area.x)),
          static_cast<uint64_t>(static_cast<uint32_t>(area.y)), static_cast<uint64_t>(area.w),
          static_cast<uint64_t>(area.h), std::bit_cast<uint64_t>(pixelScale)})
        key = (std::rotl(key, 29) ^ v) * 0x9E3779B97F4A7C15ULL;
    return key;
}

// Counts a picture in while its drawing is summarised, made or drawn over.
struct PictureDepth {
    explicit PictureDepth(size_t& depth) : depth_(depth) { ++depth_; }
    ~PictureDepth() { --depth_; }
    PictureDepth(const PictureDepth&) = delete;
    PictureDepth& operator=(const PictureDepth&) = delete;
    size_t& depth_;
};

}  // namespace

// The picture is made with the view's bounds starting on a whole pixel and copied to the whole
// pixel its place falls in, as the renderer places a stretched picture, so moving by parts of
// a pixel does not make it again. A turned view is drawn as it is, and so is one inside a
// picture being made: its own picture would be rounded twice.
void SdlDrawContext::drawRasterized(const View& view, const PresentationState& shown) {
    const Rect local{shown.bounds.origin, shown.bounds.size};
    const SDL_FRect box = pixelRect(local);
    const int width = static_cast<int>(std::lround(box.w)), height = static_cast<int>(std::lround(box.h));
    if (making_ > 0 || !axisAligned() || width <= 0 || height <= 0 || width > kMaxPictureSide ||
        height > kMaxPictureSide)
        return DrawContext::drawRasterized(view, shown);
    // Scaled to whole pixels, so a view growing or shrinking by parts of a pixel (a glove's
    // bob) keeps its picture until its size in pixels changes.
    const AffineTransform toPicture =
        AffineTransform::makeTranslation(-local.origin.x, -local.origin.y)
            .concat(AffineTransform::makeScale(width / (local.size.width * pixelScale_),
                                               height / (local.size.height * pixelScale_)));
    if (summaries_.size() <= pictureDepth_) summaries_.emplace_back();
    DrawingSummary& summary = summaries_[pictureDepth_];
    const PictureDepth deeper(pictureDepth_);
    summary.begin(toPicture, true);
    ViewPainter::paintContent(view, summary);
    if (!summary.drewAnything()) return;
    // What the picture holds: the view's bounds and what its drawing reaches beyond them.
    const Rect& drawn = summary.bounds();
    const int x0 = std::min(0, static_cast<int>(std::floor(drawn.origin.x * pixelScale_)));
    const int y0 = std::min(0, static_cast<int>(std::floor(drawn.origin.y * pixelScale_)));
    const int x1 =
        std::max(width, static_cast<int>(std::ceil((drawn.origin.x + drawn.size.width) * pixelScale_)));
    const int y1 =
        std::max(height, static_cast<int>(std::ceil((drawn.origin.y + drawn.size.height) * pixelScale_)));
    const SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
    if (area.w > kMaxPictureSide || area.h > kMaxPictureSide) return DrawContext::drawRasterized(view, shown);
    // Animated views are drawn over the picture by drawing the view again within their boxes,
    // which only an opaque view can take: its background covers what the picture showed there.
    const bool opaque = shown.backgroundColour.alpha >= 1 && shown.cornerRadius <= 0 && area.x == 0 &&
                        area.y == 0 && area.w == width && area.h == height;
    if (!summary.leftOut().empty() && !opaque) return DrawContext::drawRasterized(view, shown);
    const uint64_t key = pictureKey(summary.digest(), area, pixelScale_);
    const SdlViewPictures::Picture* picture = pictures_.find(&view, key);
    if (!picture)
        picture = makePicture(view, toPicture, area, key, opaque ? &shown.backgroundColour : nullptr);
    if (!picture) return DrawContext::drawRasterized(view, shown);
    const SDL_FRect boundsAt{std::floor(box.x), std::floor(box.y), static_cast<float>(width),
                             static_cast<float>(height)};
    drawPicture(*picture, {boundsAt.x + static_cast<float>(area.x), boundsAt.y + static_cast<float>(area.y),
                           static_cast<float>(area.w), static_cast<float>(area.h)});
    if (!summary.leftOut().empty()) drawLeftOut(view, summary.leftOut(), local, box, boundsAt);
}

// The view's whole drawing again within the box of each view left out of its picture, moved
// by what the picture's copy was moved to whole pixels.
void SdlDrawContext::drawLeftOut(const View& view, const std::vector<Rect>& boxes, const Rect& local,
                                 const SDL_FRect& box, const SDL_FRect& boundsAt) {
    // Bounds coordinates per pixel, as drawn and in the picture.
    const double drawnX = 1 / (pixelScale_ * transform().a), drawnY = 1 / (pixelScale_ * transform().d);
    const double keptX = local.size.width / boundsAt.w, keptY = local.size.height / boundsAt.h;
    const AffineTransform snap =
        AffineTransform::makeTranslation((boundsAt.x - box.x) * drawnX, (boundsAt.y - box.y) * drawnY);
    for (const Rect& left : boxes) {
        const double x0 = std::floor(left.origin.x * pixelScale_) - 1,
                     y0 = std::floor(left.origin.y * pixelScale_) - 1;
        const double x1 = std::ceil((left.origin.x + left.size.width) * pixelScale_) + 1;
        const double y1 = std::ceil((left.origin.y + left.size.height) * pixelScale_) + 1;
        save();
        concat(snap);
        clip({{local.origin.x + x0 * keptX, local.origin.y + y0 * keptY},
              {(x1 - x0) * keptX, (y1 - y0) * keptY}});
        ViewPainter::paintContent(view, *this);
        restore();
    }
}

SdlViewPictures::Picture* SdlDrawContext::makePicture(const View& view, const AffineTransform& toPicture,
                                                      const SDL_Rect& area, uint64_t key,
                                                      const Colour* opaqueBackground) {
    SdlViewPictures::Picture* picture = pictures_.remake(&view, area.w, area.h);
    if (!picture) return nullptr;
    SdlRenderTarget target(renderer_, picture->texture);
    if (!target.isActive()) return nullptr;
    const AffineTransform shownTransform = transform();
    const double shownAlpha = alpha();
    const std::vector<ClipRegion> shownClips = clips();
    const Point shownOffset = pixelOffset_;
    pixelOffset_ = {static_cast<double>(-area.x), static_cast<double>(-area.y)};
    ++making_;
    const auto drawOver = [&](SDL_Color backdrop) {
        target.clear(backdrop);
        setState(toPicture, 1, {});
        ViewPainter::paintContent(view, *this);
    };
    if (opaqueBackground) {
        // Opaque to its last pixel, also where its edge falls inside one.
        drawOver({channel(opaqueBackground->red), channel(opaqueBackground->green),
                  channel(opaqueBackground->blue), 255});
    } else {
        drawOver({0, 0, 0, 255});
        pictures_.readBack(*picture, false);
        drawOver({255, 255, 255, 255});
        pictures_.readBack(*picture, true);
    }
    --making_;
    pictures_.finish(*picture, key, opaqueBackground != nullptr);
    setState(shownTransform, shownAlpha, shownClips);
    pixelOffset_ = shownOffset;
    return picture;
}

void SdlDrawContext::drawPicture(const SdlViewPictures::Picture& picture, const SDL_FRect& at) {
    if (!prepare(colours::white)) return;
    if (!needsOutlineClip()) return copyTexture(picture.texture, nullptr, at, picture.opaque);
    if (software_) return copyCut(picture.texture, nullptr, at, picture.opaque);
    const float x1 = at.x + at.w, y1 = at.y + at.h;
    polygon_.assign({{at.x, at.y, 0, 0}, {x1, at.y, 1, 0}, {x1, y1, 1, 1}, {at.x, y1, 0, 1}});
    drawClipped(picture.texture);
}

}  // namespace velmora::platform::ui
