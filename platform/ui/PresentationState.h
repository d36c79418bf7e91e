// The animatable properties of one view as drawn: its model values with every running
// animation applied. Key paths name them for animations ("position", "position.x",
// "bounds", "bounds.size", "opacity", "transform", "transform.rotation[.z]",
// "transform.scale[.x|.y]", "transform.translation[.x|.y]", "backgroundColor",
// "cornerRadius", "borderWidth", "borderColor", and a view's own named numbers).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/AnimValue.h"

namespace velmora::platform::ui {

struct PresentationState {
    Point position;  // the centre, in the superview's coordinates
    Rect bounds;
    AffineTransform transform;
    double opacity = 1;
    Colour backgroundColour{0, 0, 0, 0};
    double cornerRadius = 0;
    double borderWidth = 0;
    Colour borderColour{0, 0, 0, 1};
    // A view's own animatable numbers (a ring's progress, ...), by name.
    std::vector<std::pair<std::string, double>> custom;

    std::optional<AnimValue> get(std::string_view keyPath) const;
    // False when the key path is unknown or the value of the wrong kind.
    bool set(std::string_view keyPath, const AnimValue& value);
    double customValue(std::string_view key, double fallback = 0) const;
    void setCustomValue(std::string_view key, double value);
};

// Whether a key path names an animatable property of views (custom names excluded).
bool isStandardKeyPath(std::string_view keyPath);

}  // namespace velmora::platform::ui
