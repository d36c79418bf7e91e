// The held, eased spin.
#include "platform/ui/SpinAnimation.h"

#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace velmora::platform::ui {

void SpinAnimation::spin(View& view, double toRadians, double seconds, const std::string& key,
                         std::function<void(bool finished)> onStop) {
    BasicAnimation turn("transform.rotation.z");
    turn.from = shownRotation(view);
    turn.to = toRadians;
    turn.duration = seconds;
    turn.timing = TimingFunction::easeInEaseOut();
    turn.fillMode = FillMode::Forwards;
    turn.removedOnCompletion = false;
    turn.onStop = std::move(onStop);
    view.layer().addAnimation(turn, key);
}

double SpinAnimation::shownRotation(const View& view) {
    return view.presentation().transform.decompose().rotation;
}

}  // namespace velmora::platform::ui
