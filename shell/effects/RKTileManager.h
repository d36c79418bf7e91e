// Covers a view with a grid of tiles (behind its other subviews) that scale in or out in a
// wave from a point: the farther a tile's centre from the point, the longer its animation.
#pragma once
#include <memory>
#include <vector>

#include "shell/effects/RKTile.h"

namespace velmora {

class RKTileManager {
public:
    using Tiles = std::vector<std::shared_ptr<RKTile>>;

    RKTileManager(platform::ui::View& view, int columns, int rows, const platform::Colour& colour);

    // Row by row from the top-left corner, each sent to the back of the view.
    static Tiles buildTiles(platform::ui::View& view, int columns, int rows, const platform::Colour& colour);
    // Per tile: its squared distance from the point over the largest one, times the maximum;
    // when every tile centre lies on the point, every tile takes the full time.
    std::vector<double> getDurationByDistance(double maxSeconds, platform::Point point) const;
    void animateInFromPoint(double maxSeconds, platform::Point point);
    void animateOutToPoint(double maxSeconds, platform::Point point);
    const Tiles& tiles() const { return tiles_; }

private:
    Tiles tiles_;
};

}  // namespace velmora
