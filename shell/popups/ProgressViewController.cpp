// The please-wait popup: a two-way join of the bar's animation and the work.
#include "shell/popups/ProgressViewController.h"

#include <chrono>

#include "platform/log/Log.h"
#include "platform/runloop/RunLoop.h"
#include "platform/runloop/SteppedWork.h"

namespace velmora {

using platform::logLine;

using namespace platform::ui;

namespace {
double secondsSince1970() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

ProgressViewController::ProgressViewController() {
    declareOutlet("lblTitle", lblTitle_);
    declareOutlet("progress", progress_);
}

void ProgressViewController::setTitleString(const std::string& title) {
    std::weak_ptr<ViewController> weak = weak_from_this();
    platform::RunLoop::main().post([this, weak, title] {
        if (weak.expired()) return;
        if (lblTitle_) lblTitle_->setText(title);
    });
}

void ProgressViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    if (!progress_) return;
    progress_->setRimColour(platform::Colour::grey(1, 0.1));
    progress_->setBarColour(platform::Colour::grey(1));
}

void ProgressViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    if (progress_) progress_->setProgressBar(0);
    barFinished_ = false;
    processingFinished_ = false;
}

void ProgressViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Both halves hold the popup until they report, so neither reports to a released one.
    auto self = std::static_pointer_cast<ProgressViewController>(shared_from_this());
    if (progress_) {
        progress_->setProgressBar(0);
        progress_->setProgressBarWithAnim(1.0, minBarTime_, [self] { self->finishedBar(); });
    } else {
        platform::RunLoop::main().dispatchAfter(minBarTime_, [self] { self->finishedBar(); });
    }
    logLine("START:            %f", secondsSince1970());
    auto& loop = platform::RunLoop::main();
    if (useMainThead_) {
        platform::SteppedWork::start(loop, workloadSteps_, [self] { self->finishedProcessing(); });
    } else {
        loop.runInBackground([steps = workloadSteps_] { platform::SteppedWork::runAll(steps); },
                             [self] { self->finishedProcessing(); });
    }
}

void ProgressViewController::finishedProcessing() {
    processingFinished_ = true;
    logLine("Processing END:   %f", secondsSince1970());
    handleBothFinish();
}

void ProgressViewController::finishedBar() {
    barFinished_ = true;
    logLine("Bar END:          %f", secondsSince1970());
    handleBothFinish();
}

void ProgressViewController::handleBothFinish() {
    if (!barFinished_ || !processingFinished_ || dismissing_) return;
    dismissing_ = true;
    logLine("Both END:         %f", secondsSince1970());
    dismissViewController(true, completedBlock_);
}

}  // namespace velmora
