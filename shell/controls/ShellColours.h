// Colours of the in-house controls, written 0xRRGGBB as the art direction gives them.
#pragma once
#include <cstdint>

#include "platform/graphics/Colour.h"

namespace velmora::shellcolours {

constexpr platform::Colour rgb(uint32_t v, double alpha = 1) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0, alpha};
}

// 0xRRGGBBAA.
constexpr platform::Colour rgba(uint32_t v) {
    return rgb(v >> 8, (v & 0xFF) / 255.0);
}

// The platform's named greys and orange as the controls use them.
inline constexpr platform::Colour darkGrey = platform::Colour::grey(1.0 / 3.0);
inline constexpr platform::Colour orange{1, 0.5, 0, 1};

}  // namespace velmora::shellcolours
