// The picture that opens a round: "Round<n>" slides in from beyond the right edge to the
// middle of the screen, rests, and slides out beyond the left edge, with a whoosh on the way
// in and another half-way out; then it is taken away and the block runs. The block runs
// exactly once: a slide cut short (or a cancel, when the screen goes) ends the picture at
// once, so the bout never waits for a round that cannot open.
#pragma once
#include <functional>
#include <memory>

#include "platform/ui/ImageView.h"

namespace velmora {

class FightRoundImage : public std::enable_shared_from_this<FightRoundImage> {
public:
    using Block = std::function<void()>;

    static constexpr double kSlideSeconds = 0.7;
    static constexpr double kRestSeconds = 0.6;
    static constexpr double kFirstWhooshDelay = 0.35;   // after the start
    static constexpr double kSecondWhooshDelay = 0.95;  // after coming to rest
    static constexpr double kTotalSeconds = 2 * kSlideSeconds + kRestSeconds;

    // Starts the picture of round `round` on top of `parent`.
    static std::shared_ptr<FightRoundImage> animate(platform::ui::View& parent, int round, Block completion);
    ~FightRoundImage();
    FightRoundImage(const FightRoundImage&) = delete;
    FightRoundImage& operator=(const FightRoundImage&) = delete;

    // Ends the picture now: it is taken away and the block runs, if it has not.
    void cancel();
    bool isFinished() const { return finished_; }
    platform::ui::ImageView& imageView() { return *imageView_; }

private:
    FightRoundImage(platform::ui::View& parent, int round, Block completion);
    void start();
    void slideOut();
    void playWhooshLater(double seconds, uint32_t sound);
    void finish();

    std::shared_ptr<platform::ui::ImageView> imageView_;
    double parentWidth_ = 0;
    double middleY_ = 0;
    bool finished_ = false;
    Block completion_;
};

}  // namespace velmora
