// A boxer's face: seven transparent head layers (face, tattoo, damage, eyes, eyebrow, hair,
// facial hair, back to front) in a head view, and two gloves with the hit words in a front
// view above it. In a fight it bobs head and gloves out of step, drops the gloves at a
// knockdown and brings them back at the get-up, shows hit words, and fades in damage marks
// as health runs low: each face starts marking at its own health level (40 to 80 %) and
// reaches its own maximum opacity (0.25 to 0.75) at zero health; marks never fade back.
// The head (its seven layers) and each glove are drawn as kept pictures (View::shouldRasterize).
#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

namespace velmora {

class AvatarContainer;

class RKAvatarView : public platform::ui::View {
public:
    using ImageView = platform::ui::ImageView;
    using Point = platform::Point;
    using Colour = platform::Colour;

    enum Layer { Face, Tattoo, Damage, Eyes, Eyebrow, Hair, FacialHair, LayerCount };

    static constexpr double kLeftGloveDrop = 0.5;
    static constexpr double kRightGloveDrop = 0.6;
    static constexpr double kKnockdownSeconds = 0.5;
    static constexpr double kGetUpSeconds = 0.5;
    static constexpr double kMaxStartDelay = 0.5;
    static constexpr double kGloveIdleScale = 0.98;

    RKAvatarView();
    explicit RKAvatarView(const platform::Rect& frame);
    const char* typeName() const override { return "RKAvatarView"; }

    // Every layer from the avatar's parts; the damage layer is emptied.
    void showAvatar(const AvatarContainer& avatar);
    // Extra downward shift of both gloves, as a fraction of the height.
    void addGlovesYOffsetPercent(double offset);

    void startBodyAnim();
    void startGloveAnim();
    void animateHead(View& head);
    void animateGlove(View& glove);
    void knockdownAnim();
    void dropGloves(View& glove);
    void getUpAnim();
    void restoreGloves();
    void restoreBody();

    // The message, and below it the damage with thousands separators unless it is 0, fading
    // from alpha 0.8 over `seconds` above the gloves.
    void hitAnimationMsg(const std::string& message, int damage, const Colour& damageColour,
                         const Colour& messageColour, const Colour& backColour, double seconds);
    void handleDamageBasedOnHealthPercentRemaining(double health);
    void setDamageRandom();
    void setDamageAlpha(double health);
    // Whether a damage mark has been chosen (also when its art is missing).
    bool isDamageShown() const { return !damageImage_.empty(); }
    const std::string& damageImageName() const { return damageImage_; }

    void reset();
    void hideGloves();
    void showGloves();

    ImageView& layerView(Layer layer) { return *layers_[layer]; }
    View& headView() { return *head_; }
    View& frontView() { return *front_; }
    ImageView& leftGlove() { return *leftGlove_; }
    ImageView& rightGlove() { return *rightGlove_; }
    Point headHome() const { return headHome_; }
    Point leftGloveHome() const { return leftHome_; }
    Point rightGloveHome() const { return rightHome_; }
    double damageMaxAlpha() const { return damageMaxAlpha_; }
    double damageStart() const { return damageStart_; }
    double glovesYOffset() const { return gloveOffset_; }

    void refreshFrame();
    void layoutSubviews() override { refreshFrame(); }

private:
    void build();
    void removeRunningAnimations();
    // Calls `step` on this view later, if it is still alive.
    template <class F>
    auto weakly(F step);

    std::shared_ptr<View> head_;
    std::shared_ptr<View> front_;
    std::array<std::shared_ptr<ImageView>, LayerCount> layers_;
    std::shared_ptr<ImageView> leftGlove_;
    std::shared_ptr<ImageView> rightGlove_;
    Point headHome_{}, leftHome_{}, rightHome_{};
    double gloveOffset_ = 0;
    double damageMaxAlpha_ = 0.5;
    double damageStart_ = 0.6;
    std::string damageImage_;
};

}  // namespace velmora
