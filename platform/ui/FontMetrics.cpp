// The installed text metrics and the headless estimate.
#include "platform/ui/FontMetrics.h"

namespace velmora::platform::ui {

namespace {
std::shared_ptr<FontMetrics>& installed() {
    static std::shared_ptr<FontMetrics> metrics = std::make_shared<HeadlessFontMetrics>();
    return metrics;
}
}  // namespace

size_t utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

double HeadlessFontMetrics::textWidth(std::string_view utf8, const Font& font) const {
    return static_cast<double>(utf8Length(utf8)) * font.size * 0.5;
}

const FontMetrics& FontMetrics::current() {
    return *installed();
}

void FontMetrics::install(std::shared_ptr<FontMetrics> metrics) {
    installed() = metrics ? std::move(metrics) : std::make_shared<HeadlessFontMetrics>();
}

}  // namespace velmora::platform::ui
