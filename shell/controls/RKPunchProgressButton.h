// The fight screen's punch button: a header strip (tag 1000) and title (1001), damage
// (1003), energy (1005) and accuracy (1007) values with their captions (1002, 1004, 1006)
// from the scene, and a dark cooldown overlay of its own that uncovers the button from the
// top as the punch charges. Details are dimmed until the charge is full. A thrown punch
// flashes the background yellow, a refused press flashes the overlay red, and a result word
// can fade over the button.
#pragma once
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

namespace velmora {

class RKPunchProgressButton : public platform::ui::Control {
public:
    static constexpr int kHeaderTag = 1000;
    static constexpr int kTitleTag = 1001;
    static constexpr int kDamageTag = 1003;
    static constexpr int kEnergyTag = 1005;
    static constexpr int kAccuracyTag = 1007;
    static constexpr size_t kOverlayIndex = 10;
    static constexpr double kFlashSeconds = 0.5;

    RKPunchProgressButton();
    explicit RKPunchProgressButton(const platform::Rect& frame);
    const char* typeName() const override { return "RKPunchProgressButton"; }

    struct Details {
        std::string title;
        bool user = false;
        double percent = 0;
        std::string damage;
        bool highlightDamage = false;
        std::string energy;
        bool highlightEnergy = false;
        bool enoughEnergy = true;
        std::string accuracy;
        bool highlightAccuracy = false;
    };
    void setTitle(const Details& details);
    void setTitle(const std::string& title, bool user, double percent, const std::string& damage,
                  bool highlightDamage, const std::string& energy, bool highlightEnergy, bool enoughEnergy,
                  const std::string& accuracy, bool highlightAccuracy) {
        setTitle(Details{title, user, percent, damage, highlightDamage, energy, highlightEnergy, enoughEnergy,
                         accuracy, highlightAccuracy});
    }

    // Negative charges count as 0; details at full alpha from a charge of 1.
    void setPercent(double charge);
    void setPercentAnimated(double charge, double seconds, double delay);
    void setDetailAlpha(double alpha);
    platform::ui::View* getTagLabel(int tag) { return viewWithTag(tag); }

    void animFlash();
    void unavailableAnim();
    // The word over the whole button or over the header strip, fading out over `seconds`.
    void showPunchResult(const platform::Colour& background, const platform::Colour& textColour,
                         const std::string& text, bool fullSize, double seconds);

    View& overlay() { return *overlay_; }
    double charge() const { return charge_; }
    void layoutSubviews() override;

protected:
    // Scene subviews arrive after creation: the overlay keeps its place at index 10 among
    // them, over the first ten and under any later ones.
    void didAddSubview(View* subview) override;

private:
    void buildButton();
    void setLabel(int tag, const std::string& text, const platform::Colour& colour);
    std::shared_ptr<View> overlay_;
    double charge_ = 0;
    // Set while the button adds its own result words, which go on top of everything.
    bool addingOwnView_ = false;
};

}  // namespace velmora
