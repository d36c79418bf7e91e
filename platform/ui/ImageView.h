// Shows an image, by name or given, fitted to the bounds by its content mode. An image that
// is missing shows nothing. Image views do not take touches unless told to.
#pragma once
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace velmora::platform::ui {

enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center, Top, Bottom, Left, Right };

class ImageView : public View {
public:
    ImageView();
    explicit ImageView(const Rect& frame);
    const char* typeName() const override { return "ImageView"; }

    const ImagePtr& image() const { return image_; }
    void setImage(ImagePtr image) { image_ = std::move(image); }
    // Image::named; an unknown name clears the image.
    void setImageNamed(const std::string& name) { image_ = Image::named(name); }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode) { contentMode_ = mode; }

    // Where the image is drawn within `bounds` for the content mode.
    static Rect imageRect(Size image, const Rect& bounds, ContentMode mode);
    Size sizeThatFits(Size size) const override;
    void draw(DrawContext& context, const PresentationState& shown) const override;

private:
    ImagePtr image_;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
};

}  // namespace velmora::platform::ui
