// A push button: title, title colour, image and background image per state (normal,
// highlighted, disabled, selected; a state without its own value uses normal's), drawn by a
// background image view filling the button and an image and a title label centred side by
// side. Its events come from Control.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace velmora::platform::ui {

class Button : public Control {
public:
    Button();
    explicit Button(const Rect& frame);
    const char* typeName() const override { return "Button"; }

    void setTitle(const std::string& title, unsigned state = kStateNormal);
    void setTitleColour(const Colour& colour, unsigned state = kStateNormal);
    void setImage(ImagePtr image, unsigned state = kStateNormal);
    void setBackgroundImage(ImagePtr image, unsigned state = kStateNormal);
    // Values in force for a state.
    std::string title(unsigned state) const;
    std::string currentTitle() const { return title(state()); }
    ImagePtr image(unsigned state) const;
    ImagePtr backgroundImage(unsigned state) const;

    Label& titleLabel() { return *titleLabel_; }
    ImageView& imageView() { return *imageView_; }
    ImageView& backgroundImageView() { return *backgroundView_; }

    void layoutSubviews() override;

protected:
    void stateDidChange() override;

private:
    struct PerState {
        std::optional<std::string> title;
        std::optional<Colour> titleColour;
        ImagePtr image;
        ImagePtr backgroundImage;
    };
    template <class T, class Get>
    T lookup(unsigned state, Get get, T fallback) const;
    void refresh();

    std::map<unsigned, PerState> states_;
    std::shared_ptr<ImageView> backgroundView_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<Label> titleLabel_;
};

}  // namespace velmora::platform::ui
