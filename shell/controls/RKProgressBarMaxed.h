// Two progress bars of one size, the second on top: a faint background bar and a clear
// foreground bar with a bright fill.
#pragma once
#include <memory>

#include "shell/controls/RKProgressBar.h"

namespace velmora {

class RKProgressBarMaxed : public platform::ui::View {
public:
    RKProgressBarMaxed();
    explicit RKProgressBarMaxed(const platform::Rect& frame);
    const char* typeName() const override { return "RKProgressBarMaxed"; }

    RKProgressBar& background() const { return *background_; }
    RKProgressBar& foreground() const { return *foreground_; }
    void layoutSubviews() override;

private:
    void build();
    std::shared_ptr<RKProgressBar> background_;
    std::shared_ptr<RKProgressBar> foreground_;
};

}  // namespace velmora
