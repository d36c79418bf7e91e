// A progress bar whose fill is transparent and reveals an image of the track's full size:
// the fill's clipping shows as much of the image as the fraction covers.
#pragma once
#include <string>

#include "shell/controls/RKProgressBar.h"

namespace velmora {

class RKImageProgressBar : public RKProgressBar {
public:
    RKImageProgressBar();
    explicit RKImageProgressBar(const Rect& frame);
    const char* typeName() const override { return "RKImageProgressBar"; }

    void setBarImage(platform::ui::ImagePtr image) { image_->setImage(std::move(image)); }
    platform::ui::ImageView& barImage() { return *image_; }
    void layoutSubviews() override;

private:
    void build();
    std::shared_ptr<platform::ui::ImageView> image_;
};

}  // namespace velmora
