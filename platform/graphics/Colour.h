// An RGBA colour with components from 0 to 1, and the few named colours the game uses.
#pragma once

namespace velmora::platform {

struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    bool operator==(const Colour&) const = default;

    static constexpr Colour rgba(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
    // A grey of the given whiteness (0 black, 1 white).
    static constexpr Colour grey(double whiteness, double a = 1) {
        return {whiteness, whiteness, whiteness, a};
    }
};

namespace colours {
inline constexpr Colour white{1, 1, 1, 1};
inline constexpr Colour black{0, 0, 0, 1};
inline constexpr Colour clear{0, 0, 0, 0};
inline constexpr Colour red{1, 0, 0, 1};
inline constexpr Colour green{0, 1, 0, 1};
inline constexpr Colour yellow{1, 1, 0, 1};
inline constexpr Colour orange{1, 0.5, 0, 1};
}  // namespace colours

}  // namespace velmora::platform
