// The confetti emitter's simulation.
#include "shell/effects/ConfettiEmitter.h"

#include <algorithm>
#include <cmath>

#include "shell/effects/CosmeticRandom.h"

namespace velmora {

namespace ui = platform::ui;

struct ConfettiEmitter::Piece {
    std::shared_ptr<ui::ImageView> view;
    platform::Point position;
    platform::Point velocity;
    double rotation = 0;
    double spin = 0;
    double scale = 1;
    double scaleSpeed = 0;
    double age = 0;
    double lifetime = 0;
};

namespace {
double around(double value, double range) {
    return value + CosmeticRandom::randomFloat(-range, range);
}
}  // namespace

ConfettiEmitter::ConfettiEmitter(ui::View& host, platform::Point position, platform::Size size)
    : host_(host), position_(position), size_(size), frames_([this](double s) { step(s); }) {}

ConfettiEmitter::~ConfettiEmitter() {
    frames_.stop();
    for (auto& p : pieces_) p->view->removeFromSuperview();
}

void ConfettiEmitter::start() {
    frames_.start();
}

void ConfettiEmitter::spawn(const ConfettiCell& cell) {
    auto piece = std::make_unique<Piece>();
    piece->position = {position_.x + CosmeticRandom::randomFloat(-size_.width / 2, size_.width / 2),
                       position_.y + CosmeticRandom::randomFloat(-size_.height / 2, size_.height / 2)};
    const double angle = around(cell.emissionLongitude, cell.emissionRange / 2);
    const double speed = around(cell.velocity, cell.velocityRange);
    piece->velocity = {std::sin(angle) * speed, -std::cos(angle) * speed};
    piece->spin = around(cell.spin, cell.spinRange);
    piece->scale = std::max(0.05, around(1, cell.scaleRange));
    piece->scaleSpeed = cell.scaleSpeed;
    piece->lifetime = std::max(0.0, around(cell.lifetime, cell.lifetimeRange));
    piece->view = std::make_shared<ui::ImageView>(platform::Rect{{0, 0}, {kPieceSide, kPieceSide}});
    piece->view->setImage(cell.contents);
    piece->view->setContentMode(ui::ContentMode::AspectFit);
    // Without its picture a piece is a plain chip of its colour.
    piece->view->setBackgroundColour(cell.contents ? platform::colours::clear : cell.colour);
    piece->view->setUserInteractionEnabled(false);
    host_.addSubview(piece->view);
    pieces_.push_back(std::move(piece));
}

void ConfettiEmitter::step(double seconds) {
    owed_.resize(cells.size(), 0);
    for (size_t i = 0; i < cells.size(); ++i) {
        owed_[i] += cells[i].birthRate * birthRate * seconds;
        for (; owed_[i] >= 1; owed_[i] -= 1) spawn(cells[i]);
    }
    for (auto& p : pieces_) {
        p->age += seconds;
        p->position = {p->position.x + p->velocity.x * seconds, p->position.y + p->velocity.y * seconds};
        p->rotation += p->spin * seconds;
        p->scale += p->scaleSpeed * seconds;
        p->view->setCenter(p->position);
        p->view->setTransform(ui::AffineTransform::makeScale(p->scale, p->scale).rotated(p->rotation));
    }
    std::erase_if(pieces_, [](const std::unique_ptr<Piece>& p) {
        const bool over = p->age >= p->lifetime || p->scale <= 0;
        if (over) p->view->removeFromSuperview();
        return over;
    });
    if (birthRate <= 0 && pieces_.empty()) frames_.stop();
}

}  // namespace velmora
