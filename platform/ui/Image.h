// An image by name: its size in points and whatever the drawing backend keeps for it.
// Images are found through the installed ImageProvider and cached by name; a name that
// finds nothing gives no image (nullptr), never an error.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry/Geometry.h"

namespace velmora::platform::ui {

class Image {
public:
    Image(std::string name, Size size, double scale = 1)
        : name_(std::move(name)), size_(size), scale_(scale) {}
    virtual ~Image() = default;

    const std::string& name() const { return name_; }
    // Size in points (pixels divided by the scale: 2 for an "@2x" file).
    Size size() const { return size_; }
    double scale() const { return scale_; }

    // The image of that name ("Logo" or "Logo.png") from the provider, cached; nullptr when
    // there is none. Safe from any thread: a name being decoded elsewhere is waited for,
    // never decoded twice.
    static std::shared_ptr<const Image> named(const std::string& name);
    // Decodes the named images on the background pool, then runs `done` on the main queue,
    // so a screen about to be built finds its pictures ready instead of decoding them
    // (and faulting in their memory) inside a frame. When every name is decoded already,
    // `done` runs at once.
    static void decodeInBackground(std::vector<std::string> names, std::function<void()> done);
    // Forgets the cache (tests, or after installing another provider).
    static void clearCache();

private:
    std::string name_;
    Size size_;
    double scale_;
};

using ImagePtr = std::shared_ptr<const Image>;

}  // namespace velmora::platform::ui
