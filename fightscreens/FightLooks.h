// The looks the screens around a bout share: framed panels, round portraits and the short
// texts of purses.
#pragma once
#include <cstdint>
#include <string>

namespace velmora::platform::ui {
class View;
}

namespace velmora {

class FightLooks {
public:
    static constexpr uint32_t kPanelBorderColour = 0x0A1A83;
    static constexpr double kPanelCornerRadius = 8;
    static constexpr double kPanelBorderWidth = 2;

    // Corner radius 8, clipped, a 2-point dark blue border.
    static void framePanel(platform::ui::View* view);
    // A circle (corner radius half its height), clipped, a thin white border at alpha 0.2.
    static void roundPortrait(platform::ui::View* view);
    // The caption of a scene's RKButton found by outlet under `root` (nothing when missing).
    static void setButtonCaption(platform::ui::View& root, const char* outlet, const std::string& text);
    // A count with "," every three digits, or `zeroText` for 0.
    static std::string countOrDash(int64_t value, const std::string& zeroText = "-");
};

}  // namespace velmora
