// Where the cross-promotion panel puts its picture and buttons on a screen of a given size:
// a square picture of side min(W - 50, H - 50) (whole points, at most 600) in the middle,
// rounded by a tenth of its side, the store button over the whole picture, and a close
// button of a sixth of the side in the picture's top-right corner.
#pragma once
#include "platform/geometry/Geometry.h"

namespace velmora {

struct RemoteAdPanelLayout {
    static constexpr int kMargin = 50;
    static constexpr int kMaxSide = 600;
    static constexpr double kBackgroundAlpha = 0.75;

    int side = 0;
    platform::Rect picture;  // also the store button's frame
    int cornerRadius = 0;
    platform::Rect closeButton;

    static RemoteAdPanelLayout forScreen(platform::Size screen);
};

}  // namespace velmora
