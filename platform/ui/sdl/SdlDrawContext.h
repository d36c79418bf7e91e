// Draws the toolkit's primitives on an SDL renderer: every shape becomes triangles
// (SDL_RenderGeometry) with the current transform applied to its corners, so rotated and
// scaled views draw true; text is rendered by SDL_ttf at the pixel size it shows at and
// kept as textures in a bounded cache (SdlTextCache); on the software renderer, pictures copied
// upright at another size are kept resampled to that size (SdlScaledImageCache), because
// that renderer resamples into a fresh surface on every scaled copy. Upright square clips are
// SDL's clip rectangle; rounded or turned clips also cut fills, images and text to their
// outline (strokes, arcs and pies keep to the clip's bounding box). Views drawn as one picture
// (View::shouldRasterize) are made into a texture once and copied while their drawing stays
// the same (SdlViewPictures). Outlines, paths and text keys are built in buffers kept from
// primitive to primitive, and clip outlines are kept while their clip stays, so a frame that
// draws what the last one did allocates nothing.
#pragma once
#include <cstdint>
#include <deque>
#include <span>
#include <utility>
#include <vector>

#include "platform/ui/DrawContext.h"
#include "platform/ui/DrawingSummary.h"
#include "platform/ui/sdl/SdlScaledImageCache.h"
#include "platform/ui/sdl/SdlTextCache.h"
#include "platform/ui/sdl/SdlViewPictures.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_FRect;
struct SDL_Rect;

namespace velmora::platform::ui {

class SdlImage;

class SdlDrawContext : public DrawContext {
public:
    // A corner of a polygon in device pixels, with its texture position.
    struct Corner {
        double x = 0, y = 0;
        float u = 0, v = 0;
    };
    explicit SdlDrawContext(SDL_Renderer* renderer);
    ~SdlDrawContext() override;

    // A frame: window points become pixels by `pixelScale` and then `pixelOffset`.
    void beginFrame(double pixelScale, Point pixelOffset);
    void endFrame();
    // The renderer lost what was drawn into textures: pictures kept are made again.
    void renderTargetsLost() {
        scaledImages_.clear();
        pictures_.clear();
    }
    SDL_Renderer* renderer() const { return renderer_; }
    // How many view pictures were made since this context was created.
    uint64_t picturesMade() const { return pictures_.madeCount(); }

    void fillRect(const Rect& rect, const Colour& colour) override;
    void fillRoundedRect(const Rect& rect, double radius, const Colour& colour) override;
    void strokeRoundedRect(const Rect& rect, double radius, double lineWidth, const Colour& colour) override;
    void drawImage(const Image& image, const Rect& dest, const Rect* source = nullptr) override;
    void drawText(std::string_view utf8, const Font& font, const Colour& colour, Point origin) override;
    void strokeArc(Point centre, double radius, double lineWidth, double startAngle, double endAngle,
                   const Colour& colour, bool roundCaps) override;
    void fillPie(Point centre, double radius, double startAngle, double endAngle,
                 const Colour& colour) override;
    void drawRasterized(const View& view, const PresentationState& shown) override;
    bool leavesOut(const View& view) override;

private:
    // Sets the clip for the next primitive; false when nothing can show.
    bool prepare(const Colour& colour);
    // Pixels per local point along the current transform (its mean scale).
    double localScale() const;
    Point toPixels(Point local) const;
    // Upright, unflipped transforms let shapes and textures take SDL's rectangle paths.
    bool axisAligned() const;
    SDL_FRect pixelRect(const Rect& local) const;
    void fillPixelRect(const SDL_FRect& rect);
    // `opaque`: the texture has no transparent pixel, so at full alpha it is copied without
    // blending (the same pixels, faster).
    void copyTexture(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest,
                     bool opaque = false);
    // Copies an image's texture (or `part` of it) upright; on the software renderer a copy at
    // another size takes the picture kept resampled to that size.
    void copyImage(const SdlImage& image, SDL_Texture* texture, const SDL_Rect* part, const SDL_FRect& dest);
    void fillRoundedRectAligned(const Rect& rect, double radius);
    // Whether a clip in force is rounded or turned, so shapes must be cut to its outline.
    bool needsOutlineClip() const;
    // The local quad (or outline) as device-pixel corners, into polygon_.
    void pixelCorners(std::span<const Point> local, std::span<const Point> uv = {});
    // Cuts polygon_ (convex) to every clip's outline and draws what is left.
    void drawClipped(SDL_Texture* texture = nullptr);
    // On the software renderer: an upright texture (or `part` of it) at `dest` in pixels, cut
    // to the clips' outlines by copying it row run by row run.
    void copyCut(SDL_Texture* texture, const SDL_Rect* part, const SDL_FRect& dest, bool opaque);
    // `texture` (or `part` of it) resampled to `width` x `height` at the top left of a kept
    // scratch texture; nullptr when it cannot be made.
    SDL_Texture* resampled(SDL_Texture* texture, const SDL_Rect* part, int width, int height);
    // The pixel columns [first, second) of row `y` inside every clip's outline.
    std::pair<int, int> rowInsideClips(int y);
    // Makes the picture of `view`: `area` (in pixels from where its bounds start) of its drawing
    // with `toPicture` (no clip, full alpha), over `opaqueBackground` when given.
    SdlViewPictures::Picture* makePicture(const View& view, const AffineTransform& toPicture,
                                          const SDL_Rect& area, uint64_t key, const Colour* opaqueBackground);
    // Copies a picture to `at` (whole pixels) under the current alpha and clips.
    void drawPicture(const SdlViewPictures::Picture& picture, const SDL_FRect& at);
    // Draws what a picture of `view` (its bounds `local`, shown at `box` and copied to `at`)
    // left out: the views in `boxes` (in the picture's points).
    void drawLeftOut(const View& view, const std::vector<Rect>& boxes, const Rect& local,
                     const SDL_FRect& box, const SDL_FRect& at);
    // Triangles covering polygon_ (convex), whose corners start at vertex `base`.
    void triangulateDownwards(int base);
    void drawTexturedFan(SDL_Texture* texture, int base);
    void drawInBands(SDL_Texture* texture, size_t i, const SDL_Rect& clip);
    SDL_Vertex vertexAt(const Corner& c) const;
    // A clip's outline in device pixels, rebuilt only when the clip at that depth changed.
    struct ClipOutline {
        ClipRegion region;
        double pixelScale = 0;
        Point pixelOffset{};
        double sign = 1;  // which side of its edges is inside
        std::vector<Point> points;
        // The pixel columns inside, row by row from `firstRow` (pixel centres inside the
        // outline), worked out when first asked for.
        int firstRow = 0;
        std::vector<std::pair<int, int>> rows;
        bool rowsReady = false;
    };
    ClipOutline& clipOutline(size_t depth, const ClipRegion& clip);
    static void findRows(ClipOutline& outline);
    // Draws the accumulated triangles (vertices_ and indices_) and clears them.
    void flush(SDL_Texture* texture = nullptr);
    void addVertex(Point local, float u = 0, float v = 0);
    void fan(Point centre, const std::vector<Point>& ring, bool closed);
    void strip(const std::vector<Point>& outer, const std::vector<Point>& inner, bool closed);
    int cornerSegments(double radius) const;
    // Replace `out` with the path (its storage is reused).
    static void roundedRectPath(const Rect& rect, double radius, int segments, std::vector<Point>& out);
    void arcPoints(Point centre, double radius, double start, double end, std::vector<Point>& out) const;

    SDL_Renderer* renderer_;
    uint64_t rendererId_;
    bool software_ = false;  // SDL's software renderer: triangles cost by their bounding box
    double pixelScale_ = 1;
    Point pixelOffset_{};
    uint8_t colour_[4] = {0, 0, 0, 0};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SdlTextCache texts_;
    SdlScaledImageCache scaledImages_;
    SdlViewPictures pictures_;
    // One summary per depth of views drawn as pictures inside each other.
    std::deque<DrawingSummary> summaries_;
    size_t pictureDepth_ = 0;
    int making_ = 0;  // pictures being made (they leave animated views out)
    SDL_Texture* scratch_ = nullptr;
    int scratchWidth_ = 0, scratchHeight_ = 0;
    // Reused buffers.
    std::vector<Point> path_, innerPath_, capPath_;
    std::vector<Corner> polygon_, cutPolygon_, band_;
    std::vector<size_t> slivers_;
    std::vector<ClipOutline> outlines_;
};

}  // namespace velmora::platform::ui
