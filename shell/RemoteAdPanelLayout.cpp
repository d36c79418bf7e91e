// The cross-promotion panel's geometry.
#include "shell/RemoteAdPanelLayout.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {
// Cut toward zero to a whole number (NaN gives 0; a screen is never near the int limits).
int whole(double v) {
    return std::isnan(v) ? 0 : static_cast<int>(std::clamp(std::trunc(v), -1e9, 1e9));
}
}  // namespace

RemoteAdPanelLayout RemoteAdPanelLayout::forScreen(platform::Size screen) {
    RemoteAdPanelLayout l;
    l.side = std::clamp(whole(std::min(screen.width - kMargin, screen.height - kMargin)), 0, kMaxSide);
    const int x = whole((screen.width - l.side) * 0.5);
    const int y = whole((screen.height - l.side) * 0.5);
    l.picture = {{double(x), double(y)}, {double(l.side), double(l.side)}};
    l.cornerRadius = l.side / 10;
    const int close = l.side / 6;
    l.closeButton = {{double(x + l.side - close), double(y)}, {double(close), double(close)}};
    return l;
}

}  // namespace velmora
