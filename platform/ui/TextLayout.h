// Lays styled text out in lines for a label: words wrapped at the width (a word wider than
// a line broken over lines, after a '/', else a '.', '-' or '_', where it can), explicit line breaks
// kept, a line limit with "…" on the last line kept, and the font scale at which it fits
// when shrinking is allowed. Measurement goes through FontMetrics.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry/Geometry.h"
#include "platform/text/StyledText.h"

namespace velmora::platform::ui {

enum class TextAlignment { Left, Center, Right, Justified, Natural };

struct TextRun {
    std::string text;
    Font font;
    Colour colour;
    double x = 0;  // from the line's left end
    double width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    double width = 0;
    double height = 0;
    double ascent = 0;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    double fontScale = 1;
    Size size;  // of all lines
    bool truncated = false;
    bool wordBroken = false;  // a word wider than a line was broken over lines
};

struct TextStyle {
    Font font;
    Colour colour;
    int numberOfLines = 1;  // 0: no limit
    bool adjustsFontSizeToFitWidth = false;
    double minimumScaleFactor = 0;
};

// `maxWidth` <= 0 means unbounded; `maxHeight` <= 0 likewise.
TextLayoutResult layoutText(const StyledText& text, const TextStyle& style, double maxWidth,
                            double maxHeight);

}  // namespace velmora::platform::ui
