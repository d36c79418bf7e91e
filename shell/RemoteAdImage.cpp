// PNG and JPEG header reading for downloaded pictures (outside input: every read is bounded).
#include "shell/RemoteAdImage.h"

namespace velmora {

namespace {

uint32_t bigEndian(std::string_view b, size_t at, size_t count) {
    uint32_t v = 0;
    for (size_t i = 0; i < count; ++i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

// Signature, then the first chunk must be IHDR: length 13, width, height.
bool pngSize(std::string_view b, uint32_t& width, uint32_t& height) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (b.size() < 24 || b.substr(0, 8) != kSignature || b.substr(12, 4) != "IHDR") return false;
    width = bigEndian(b, 16, 4);
    height = bigEndian(b, 20, 4);
    return true;
}

// Walks the marker segments up to the first start-of-frame, which holds the size.
bool jpegSize(std::string_view b, uint32_t& width, uint32_t& height) {
    if (b.size() < 4 || static_cast<uint8_t>(b[0]) != 0xFF || static_cast<uint8_t>(b[1]) != 0xD8)
        return false;
    size_t at = 2;
    while (at + 1 < b.size()) {
        if (static_cast<uint8_t>(b[at]) != 0xFF) return false;
        const uint8_t marker = static_cast<uint8_t>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return false;  // image end or scan before a frame
        if (at + 2 > b.size()) return false;
        const uint32_t length = bigEndian(b, at, 2);
        if (length < 2 || at + length > b.size()) return false;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7) return false;
            height = bigEndian(b, at + 3, 2);
            width = bigEndian(b, at + 5, 2);
            return true;
        }
        at += length;
    }
    return false;
}

}  // namespace

bool RemoteAdImage::headerSize(std::string_view bytes, uint32_t& width, uint32_t& height) {
    return pngSize(bytes, width, height) || jpegSize(bytes, width, height);
}

std::shared_ptr<const RemoteAdImage> RemoteAdImage::decode(const std::string& name, std::string bytes) {
    uint32_t width = 0;
    uint32_t height = 0;
    if (!headerSize(bytes, width, height)) return nullptr;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    return std::make_shared<const RemoteAdImage>(name, platform::Size{double(width), double(height)},
                                                 std::move(bytes));
}

}  // namespace velmora
