// The tile grid.
#include "shell/effects/RKTileManager.h"

#include <algorithm>

namespace velmora {

RKTileManager::RKTileManager(platform::ui::View& view, int columns, int rows, const platform::Colour& colour)
    : tiles_(buildTiles(view, columns, rows, colour)) {}

RKTileManager::Tiles RKTileManager::buildTiles(platform::ui::View& view, int columns, int rows,
                                               const platform::Colour& colour) {
    Tiles tiles;
    if (columns < 1 || rows < 1) return tiles;
    const platform::Size size{view.bounds().size.width / columns, view.bounds().size.height / rows};
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto tile =
                std::make_shared<RKTile>(platform::Rect{{column * size.width, row * size.height}, size});
            tile->setColour(colour);
            tile->setUserInteractionEnabled(false);
            view.insertSubview(tile, 0);
            tiles.push_back(std::move(tile));
        }
    }
    return tiles;
}

std::vector<double> RKTileManager::getDurationByDistance(double maxSeconds, platform::Point point) const {
    std::vector<double> squared;
    for (const auto& tile : tiles_) {
        const platform::Point c = tile->center();
        squared.push_back((c.x - point.x) * (c.x - point.x) + (c.y - point.y) * (c.y - point.y));
    }
    const double largest = squared.empty() ? 0 : *std::max_element(squared.begin(), squared.end());
    std::vector<double> durations;
    for (double d : squared) durations.push_back(largest > 0 ? d / largest * maxSeconds : maxSeconds);
    return durations;
}

void RKTileManager::animateInFromPoint(double maxSeconds, platform::Point point) {
    const std::vector<double> durations = getDurationByDistance(maxSeconds, point);
    for (size_t i = 0; i < tiles_.size(); ++i) tiles_[i]->animateInScale(durations[i]);
}

void RKTileManager::animateOutToPoint(double maxSeconds, platform::Point point) {
    const std::vector<double> durations = getDurationByDistance(maxSeconds, point);
    for (size_t i = 0; i < tiles_.size(); ++i) tiles_[i]->animateOutScale(durations[i]);
}

}  // namespace velmora
