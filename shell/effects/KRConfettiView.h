// Falling confetti: an emitter along the top edge with one cell per colour, in the shape of
// the chosen type (0 confetti, 1 triangle, 2 star, 3 diamond, 4 a custom image). Made in
// code it starts with five soft colours and intensity 0.5; made from a scene it has none.
#pragma once
#include <memory>
#include <vector>

#include "platform/ui/View.h"
#include "shell/effects/ConfettiEmitter.h"

namespace velmora {

class KRConfettiView : public platform::ui::View {
public:
    enum Type { Confetti = 0, Triangle = 1, Star = 2, Diamond = 3, Image = 4 };

    KRConfettiView() = default;
    explicit KRConfettiView(const platform::Rect& frame);
    const char* typeName() const override { return "KRConfettiView"; }

    std::vector<platform::Colour> colours;
    double intensity = 0;
    int type = Confetti;
    platform::ui::ImagePtr customImage;

    void setup();
    void startConfetti();
    // No new pieces; the falling ones finish their lives.
    void stopConfetti();
    ConfettiCell confettiWithColor(const platform::Colour& colour) const;
    platform::ui::ImagePtr imageForType() const;
    ConfettiEmitter* emitter() const { return emitter_.get(); }

private:
    std::unique_ptr<ConfettiEmitter> emitter_;
};

}  // namespace velmora
