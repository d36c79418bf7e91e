// Button looks per state and their layout.
#include "platform/ui/Button.h"

#include <algorithm>

namespace velmora::platform::ui {

Button::Button()
    : backgroundView_(std::make_shared<ImageView>()),
      imageView_(std::make_shared<ImageView>()),
      titleLabel_(std::make_shared<Label>()) {
    titleLabel_->setAlignment(TextAlignment::Center);
    titleLabel_->setTextColour({1, 1, 1, 1});
    imageView_->setContentMode(ContentMode::AspectFit);
    addSubview(backgroundView_);
    addSubview(imageView_);
    addSubview(titleLabel_);
}

Button::Button(const Rect& frame) : Button() {
    setFrame(frame);
}

template <class T, class Get>
T Button::lookup(unsigned state, Get get, T fallback) const {
    // Exact state, then selected, highlighted or disabled alone, then normal.
    for (unsigned s :
         {state, state & kStateSelected, state & kStateHighlighted, state & kStateDisabled, 0u}) {
        auto it = states_.find(s);
        if (it == states_.end()) continue;
        if (auto v = get(it->second)) return *v;
    }
    return fallback;
}

std::string Button::title(unsigned state) const {
    return lookup<std::string>(
        state, [](const PerState& p) { return p.title; }, std::string());
}

ImagePtr Button::image(unsigned state) const {
    return lookup<ImagePtr>(
        state, [](const PerState& p) { return p.image ? std::optional<ImagePtr>(p.image) : std::nullopt; },
        nullptr);
}

ImagePtr Button::backgroundImage(unsigned state) const {
    return lookup<ImagePtr>(
        state,
        [](const PerState& p) {
            return p.backgroundImage ? std::optional<ImagePtr>(p.backgroundImage) : std::nullopt;
        },
        nullptr);
}

void Button::setTitle(const std::string& title, unsigned state) {
    states_[state].title = title;
    refresh();
}

void Button::setTitleColour(const Colour& colour, unsigned state) {
    states_[state].titleColour = colour;
    refresh();
}

void Button::setImage(ImagePtr image, unsigned state) {
    states_[state].image = std::move(image);
    refresh();
}

void Button::setBackgroundImage(ImagePtr image, unsigned state) {
    states_[state].backgroundImage = std::move(image);
    refresh();
}

void Button::stateDidChange() {
    refresh();
}

void Button::refresh() {
    const unsigned s = state();
    titleLabel_->setText(title(s));
    titleLabel_->setTextColour(lookup<Colour>(
        s, [](const PerState& p) { return p.titleColour; }, titleLabel_->textColour()));
    imageView_->setImage(image(s));
    backgroundView_->setImage(backgroundImage(s));
    setNeedsLayout();
}

void Button::layoutSubviews() {
    const Rect& b = bounds();
    backgroundView_->setFrame(b);
    const Size img = imageView_->image() ? imageView_->image()->size() : Size{};
    const Size imgFit{std::min(img.width, b.size.width), std::min(img.height, b.size.height)};
    const Size text = titleLabel_->text().empty() ? Size{} : titleLabel_->sizeThatFits(b.size);
    const double textWidth = std::min(text.width, b.size.width - imgFit.width);
    const double total = imgFit.width + textWidth;
    const double left = b.origin.x + (b.size.width - total) * 0.5;
    imageView_->setFrame({{left, b.origin.y + (b.size.height - imgFit.height) * 0.5}, imgFit});
    titleLabel_->setFrame(
        {{left + imgFit.width, b.origin.y + (b.size.height - text.height) * 0.5}, {textWidth, text.height}});
}

}  // namespace velmora::platform::ui
