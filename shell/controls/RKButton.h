// The standard button: an icon backing (tag 5001), an icon (5002) and a caption (5003) from
// the scene, and an overlay of its own over everything that marks a press (alpha 0.05
// while a touch is down, 0.1 at rest) together with a dark shade that is only there while
// the touch is down, so a held button plainly reads as pressed. A button with a caption gets
// a random icon-backing colour once, fixed for its life; a captionless one keeps its scene's
// colour, and its icon backing fills the whole button so no empty caption strip shows.
#pragma once
#include <memory>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace velmora {

class RKButton : public platform::ui::Control {
public:
    static constexpr int kIconBackingTag = 5001;
    static constexpr int kIconTag = 5002;
    static constexpr int kCaptionTag = 5003;
    static constexpr double kRestingOverlayAlpha = 0.1;
    static constexpr double kPressedOverlayAlpha = 0.05;
    static constexpr double kPressedShadeAlpha = 0.35;

    RKButton();
    explicit RKButton(const platform::Rect& frame);
    const char* typeName() const override { return "RKButton"; }

    platform::ui::Label* getLabel() { return viewWithTag<platform::ui::Label>(kCaptionTag); }
    platform::ui::ImageView* getIcon() { return viewWithTag<platform::ui::ImageView>(kIconTag); }
    View* getIconView() { return viewWithTag(kIconBackingTag); }
    platform::ui::ImageView& getOverlay() { return *overlay_; }

    void pressed();
    void released();
    bool isShowingPressed() const;
    // Animates the icon backing's colour, replacing a running colour animation.
    void animateViewToColour(const platform::Colour& colour, double seconds);

    static const std::vector<platform::Colour>& randomColours();
    static platform::Colour getRandomColour();

    void layoutSubviews() override;

protected:
    void didAddSubview(View* subview) override;

private:
    void setDefaultProperties();
    void addOverlay();
    void colourIconOnce();
    void fillWithIconWhenCaptionless();
    void keepOverlaysOnTop();
    std::shared_ptr<platform::ui::ImageView> overlay_;
    std::shared_ptr<View> pressShade_;
    bool iconColoured_ = false;
};

}  // namespace velmora
