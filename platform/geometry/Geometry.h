// Points, sizes and rectangles in logical points (doubles), as the screens and the maths
// helpers exchange them.
#pragma once

namespace velmora::platform {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;
    bool operator==(const Rect&) const = default;
};

}  // namespace velmora::platform
