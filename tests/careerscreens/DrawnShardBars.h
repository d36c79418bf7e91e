// Shard bars as a frame drew them: a renderer that records the window's fills, images and
// texts in window points, and reads one bar out of them (its fill's width and colour, the
// chevron over it, its label), so a test sees what the player sees rather than the model.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/DrawContext.h"
#include "platform/ui/GeometryOps.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "shell/controls/RKShardProgressBar.h"
#include "shell/controls/ShellColours.h"

namespace velmora::test {

struct DrawnShardBar {
    bool fillDrawn = false;
    double fillWidth = 0;
    bool red = false;  // the fill in the max state's red (else the normal blue)
    bool chevronDrawn = false;
    std::vector<std::string> texts;  // the label's runs (its shadow, then its text)
};

class DrawnShardBars : public platform::ui::Renderer, public platform::ui::DrawContext {
public:
    // One frame of the window as the desktop loop makes it: laid out, then drawn.
    void frame(platform::ui::Window& window) { window.frameStep(this); }

    DrawnShardBar read(const RKShardProgressBar& bar) const {
        namespace ui = platform::ui;
        const platform::Rect box = bar.convertRectToView(bar.bounds(), nullptr);
        const platform::Rect near = ui::insetBy(box, -0.5, -0.5);
        DrawnShardBar out;
        for (const Op& op : ops_) {
            const bool within = ui::contains(near, op.rect.origin) &&
                                ui::contains(near, {ui::maxX(op.rect), ui::maxY(op.rect)});
            if (op.kind == Op::Fill && within && (op.colour == red() || op.colour == blue())) {
                out.fillDrawn = true;
                out.fillWidth = op.rect.size.width;
                out.red = op.colour == red();
            } else if (op.kind == Op::Image && op.text.rfind("IconRightChevronWhite", 0) == 0 &&
                       ui::intersects(op.rect, box) && ui::intersects(op.clip, box)) {
                out.chevronDrawn = true;
            } else if (op.kind == Op::Text && ui::contains(near, op.rect.origin)) {
                out.texts.push_back(op.text);
            }
        }
        return out;
    }

    platform::ui::DrawContext& beginFrame(platform::Size) override {
        ops_.clear();
        return *this;
    }
    void endFrame() override {}

    void fillRect(const platform::Rect& r, const platform::Colour& c) override { add(Op::Fill, r, c); }
    void fillRoundedRect(const platform::Rect& r, double, const platform::Colour& c) override {
        add(Op::Fill, r, c);
    }
    void strokeRoundedRect(const platform::Rect&, double, double, const platform::Colour&) override {}
    void drawImage(const platform::ui::Image& image, const platform::Rect& dest,
                   const platform::Rect*) override {
        add(Op::Image, dest, {});
        ops_.back().text = image.name();
    }
    void drawText(std::string_view utf8, const platform::Font&, const platform::Colour&,
                  platform::Point origin) override {
        add(Op::Text, {origin, {0, 0}}, {});
        ops_.back().text = std::string(utf8);
    }
    void strokeArc(platform::Point, double, double, double, double, const platform::Colour&, bool) override {}
    void fillPie(platform::Point, double, double, double, const platform::Colour&) override {}

private:
    struct Op {
        enum Kind { Fill, Image, Text } kind;
        platform::Rect rect;  // window points
        platform::Colour colour;
        platform::Rect clip;
        std::string text;  // a text run, or an image's name
    };
    static platform::Colour red() { return shellcolours::rgb(RKShardProgressBar::kMaxedFill); }
    static platform::Colour blue() { return shellcolours::rgb(RKShardProgressBar::kNormalFill); }
    void add(Op::Kind kind, const platform::Rect& r, const platform::Colour& c) {
        Op op{kind, transform().apply(r), c, {}, {}};
        if (!clipBox(op.clip)) op.clip = op.rect;
        ops_.push_back(op);
    }
    std::vector<Op> ops_;
};

}  // namespace velmora::test
