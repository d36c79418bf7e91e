// Ready-made animations on a view: pop-in and pop-out with an overshoot, scale-and-fade, an
// image cross-fade, an endless spin, a hover, a pulse, a blink, two shakes, and straight and
// curved moves. Each only starts its animations and returns; completion blocks run on the
// main thread when the animation ends. Layer animations go under fixed keys, so a second
// call of the same kind on a view replaces the first; ended layer animations are removed and
// the view shows its own values again. A null view does nothing; empty blocks are skipped.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/BezierPath.h"
#include "platform/ui/ImageView.h"
#include "shell/effects/GfxAnimationDelegate.h"

namespace velmora {

class GfxHelper {
public:
    using View = platform::ui::View;
    using Point = platform::Point;
    using Finished = std::function<void(bool finished)>;
    using Block = std::function<void()>;
    using Delegate = std::shared_ptr<GfxAnimationDelegate>;

    static constexpr const char* kRotationKey = "rotationAnimation";
    static constexpr const char* kHoverKey = "myHoverAnimation";
    static constexpr const char* kPulseKey = "pulse";
    static constexpr const char* kFadeInOutKey = "fadeInOut";
    static constexpr const char* kShakeKey = "iconShake";
    static constexpr const char* kShakeRotateKey = "iconRotateShake";
    static constexpr const char* kMoveKey = "moveFromToPosition";
    static constexpr const char* kMoveRotationKey = "rotation";

    // Scale `from` at once; after the delay to `peak` over the duration; then to `resting` over
    // half of it; the block gets whether that last phase finished.
    static void popIn(View* view, double from, double peak, double resting, double duration, double delay,
                      Finished completion = {});
    // The same without a delay; the block runs (with true) only when the last phase finished.
    static void popOut(View* view, double from, double peak, double resting, double duration,
                       Finished completion = {});
    // Cuts the view's running animations, sets scale and alpha, animates both to the targets;
    // the block runs only when the animation finished.
    static void scaleAndAlphaView(View* view, double duration, double fromScale, double toScale,
                                  double alphaSrc, double alphaDest, Block completion = {});
    // Cross-dissolves the image view to `destination`; the block runs when the fade finished.
    static void fadeImageToImage(platform::ui::ImageView* view, const platform::ui::ImagePtr& source,
                                 const platform::ui::ImagePtr& destination, double duration,
                                 Block completion = {});
    // Turns by `degrees` per run, each repeat going on from the last (a huge count spins
    // without end; a negative angle spins the other way).
    static void rotateView(View* view, double duration, double degrees, double repeatCount);
    static void hoverView(View* view, double duration, Point offset);
    static void pulse(View* view, double scale, double duration);
    static void fadeInOut(View* view, double duration, double repeatCount);
    static void shake(View* view);
    static void shakeRotate(View* view, double duration);
    static void moveFromTo(View* view, Point from, Point to, double duration, Delegate delegate = {});
    static void moveAndRotateFromTo(View* view, Point from, Point to, double endAngle, double startAngle,
                                    double duration, Delegate delegate = {});
    // A curve leaving `from` horizontally and reaching `to` vertically; fade mode 1 fades out
    // on the way, 2 or more fades in, 0 or less keeps the alpha. `timing` names a curve
    // ("linear", "easeIn", "easeOut", "easeInEaseOut", "default").
    static void moveOverBezierPath(View* view, Point from, Point to, double duration, int fadeMode,
                                   Delegate delegate = {}, const std::string& timing = "default");
    // The image stretched to the view's size behind its content (replacing an earlier one).
    static void addImageToLabelFitToSize(View* view, const platform::ui::ImagePtr& image);

    // The curve of moveOverBezierPath for a bend c in [0.25, 0.5).
    static platform::ui::BezierPath curvedPath(Point from, Point to, double bend);
};

}  // namespace velmora
