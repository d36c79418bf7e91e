// Where images come from. The drawing backend installs one that decodes files into its own
// images; the headless default only reads each PNG file's header for its size. Both look in
// Paths::resources()/"images".
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Image.h"

namespace velmora::platform::ui {

class ImageProvider {
public:
    virtual ~ImageProvider() = default;
    // The image of that name, or nullptr.
    virtual std::shared_ptr<Image> load(const std::string& name) = 0;

    // One per process: the drawing backend installs it.
    static ImageProvider& current();
    // Installs a provider (nullptr restores the headless one) and clears the image cache.
    static void install(std::shared_ptr<ImageProvider> provider);

    struct Located {
        std::filesystem::path path;
        double scale = 1;
    };
    // The file for an image name in the images folder: the name itself, with ".png" added
    // when it has no extension, or its "@2x" variant. Names that would leave the folder
    // (absolute, "..") find nothing.
    static std::optional<Located> locate(const std::string& name);
};

// Reads width and height from a PNG file's header; nullopt when it is not a PNG.
std::optional<Size> readPngSize(const std::filesystem::path& file);

class HeadlessImageProvider : public ImageProvider {
public:
    std::shared_ptr<Image> load(const std::string& name) override;
};

}  // namespace velmora::platform::ui
