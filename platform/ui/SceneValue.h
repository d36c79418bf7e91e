// One property value of a scene file, read as the kind a property needs. Formats:
// numbers; true/false; strings; rectangles [x, y, w, h]; points and sizes [a, b];
// colours "#RRGGBB", "#RRGGBBAA", a name ("clear", "white", "black", ...), [r, g, b(, a)]
// in 0..1 or {"white": w, "alpha": a}; fonts ["Name", size] or {"name": ..., "size": ...}.
// A value of the wrong kind throws SceneError.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/geometry/Geometry.h"
#include "platform/text/StyledText.h"

namespace velmora::platform::ui {

class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SceneValue {
public:
    explicit SceneValue(const nlohmann::json& value) : value_(value) {}

    std::string asString() const;
    double asNumber() const;
    int asInt() const;
    bool asBool() const;
    Point asPoint() const;
    Size asSize() const;
    Rect asRect() const;
    Colour asColour() const;
    Font asFont() const;
    std::vector<std::string> asStringList() const;
    // One of the given names; throws naming the choices otherwise.
    size_t asChoice(const std::vector<std::string>& names) const;
    const nlohmann::json& json() const { return value_; }

private:
    [[noreturn]] void fail(const char* expected) const;
    const nlohmann::json& value_;
};

}  // namespace velmora::platform::ui
