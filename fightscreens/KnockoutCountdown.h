// The count over a fallen fighter's face: every `durationPerCount` seconds the next number's
// picture shrinks, turns and fades over the face while its voice plays, and after the last
// number's animation the picture is taken away and the completion runs. The completion runs
// exactly once: when the last number's animation is cut short, or the count is cancelled
// because the screen is going, it runs at that moment, so the bout never waits for a count
// that can no longer finish.
#pragma once
#include <functional>
#include <memory>

#include "platform/runloop/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "shell/SoundEffectId.h"

namespace velmora {

class KnockoutCountdown : public std::enable_shared_from_this<KnockoutCountdown> {
public:
    using Block = std::function<void()>;

    static constexpr int kHighestCount = 10;
    static constexpr double kNumberSeconds = 0.8;
    static constexpr double kNumberEndScale = 0.6;
    static constexpr double kNumberTurnRadians = 0.0872664626;  // 5 degrees

    // Adds the hidden number picture, the size of `view`, to `view`.
    static std::shared_ptr<KnockoutCountdown> initWithView(platform::ui::View& view);
    ~KnockoutCountdown();
    KnockoutCountdown(const KnockoutCountdown&) = delete;
    KnockoutCountdown& operator=(const KnockoutCountdown&) = delete;

    // Counts 1 to `count` (kept to 1..10), one number every `durationPerCount` seconds (at
    // least a frame), the first one interval after the call; then the completion.
    void doCountdownToCount(int count, double durationPerCount, Block completion);
    // Stops the count where it stands, takes the picture away and runs the completion now
    // if it has not run.
    void cancel();

    // The voice of a number: 15 to 23 for 1 to 9, 11 for 10, 0 for anything else.
    static SoundEffectId getAudioForCount(int count);

    int currentCount() const { return currentCount_; }
    int maxCount() const { return maxCount_; }
    bool isFinished() const { return finished_; }
    platform::ui::ImageView& imageView() { return *imageView_; }

private:
    explicit KnockoutCountdown(platform::ui::View& view);
    void doCountAnimation();
    void displayCountdown(int number, bool last);
    void finish();

    std::shared_ptr<platform::ui::ImageView> imageView_;
    platform::TimerPtr countTimer_;
    int maxCount_ = 0;
    int currentCount_ = 0;
    bool finished_ = false;
    Block completionBlock_;
};

}  // namespace velmora
