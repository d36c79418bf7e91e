// A row (or item) within a section of a table or collection view.
#pragma once
#include <compare>

namespace velmora::platform::ui {

struct IndexPath {
    int section = 0;
    int row = 0;  // the item, in a collection view
    auto operator<=>(const IndexPath&) const = default;
};

}  // namespace velmora::platform::ui
