// The plain pixel values the off-screen drawing tests compare against.
#pragma once
#include "platform/ui/sdl/OffscreenRenderer.h"

namespace velmora::platform::ui {

inline constexpr OffscreenRenderer::Pixel kWhite{255, 255, 255, 255};
inline constexpr OffscreenRenderer::Pixel kRed{255, 0, 0, 255};
inline constexpr OffscreenRenderer::Pixel kGreen{0, 255, 0, 255};

}  // namespace velmora::platform::ui
