// A cross-promotion picture as downloaded: the encoded bytes of a PNG or JPEG file with the
// size its header gives. The drawing backend decodes the bytes when it first shows it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Image.h"

namespace velmora {

class RemoteAdImage : public platform::ui::Image {
public:
    // The largest side accepted, in pixels.
    static constexpr uint32_t kMaxSide = 8192;

    // A picture when `bytes` begin like a PNG or JPEG file whose header gives a size of 1 to
    // kMaxSide pixels each way; nullptr otherwise. `name` is the address it came from.
    static std::shared_ptr<const RemoteAdImage> decode(const std::string& name, std::string bytes);

    const std::string& bytes() const { return bytes_; }

    // The width and height from a PNG or JPEG header; false when neither is found.
    static bool headerSize(std::string_view bytes, uint32_t& width, uint32_t& height);

    RemoteAdImage(std::string name, platform::Size size, std::string bytes)
        : Image(std::move(name), size), bytes_(std::move(bytes)) {}

private:
    std::string bytes_;
};

}  // namespace velmora
