// The please-wait popup: a title and a bar that fills over a minimum time while a piece of
// work runs (on the main queue, or on the background queue when asked); it closes when both
// are done, whichever takes longer, and then runs the completion block once. Work given as
// steps runs one step per main-queue turn, so the bar keeps moving while it runs.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "shell/controls/RKProgressBar.h"

namespace velmora {

class ProgressViewController : public platform::ui::ViewController {
public:
    using Block = std::function<void()>;

    ProgressViewController();

    // The title lands one main-queue turn later, when the view exists.
    void setTitleString(const std::string& title);
    void setUseMainThead(bool useMain) { useMainThead_ = useMain; }
    void setMinBarTime(float seconds) { minBarTime_ = seconds; }
    void setWorkloadBlock(Block block) { workloadSteps_ = {std::move(block)}; }
    void setWorkloadSteps(std::vector<Block> steps) { workloadSteps_ = std::move(steps); }
    void setCompletedBlock(Block block) { completedBlock_ = std::move(block); }
    bool useMainThead() const { return useMainThead_; }
    float minBarTime() const { return minBarTime_; }
    bool barFinished() const { return barFinished_; }
    bool processingFinished() const { return processingFinished_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void finishedBar();
    void finishedProcessing();
    void handleBothFinish();

private:
    bool useMainThead_ = true;
    float minBarTime_ = 1.0f;
    std::vector<Block> workloadSteps_;
    Block completedBlock_;
    bool barFinished_ = false;
    bool processingFinished_ = false;
    bool dismissing_ = false;
    platform::ui::Outlet<platform::ui::Label> lblTitle_;
    platform::ui::Outlet<RKProgressBar> progress_;
};

}  // namespace velmora
