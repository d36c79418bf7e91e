// The particle emitter behind the confetti view: cells that each give birth to pieces at a
// rate, launched from a line along the top of the view with a speed, direction, spin and
// scale drawn around the cell's values, living for the cell's lifetime. Pieces are small
// image views of the confetti view, moved once a frame; with no birth and no pieces left the
// emitter stops its frames.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/DisplayLink.h"
#include "platform/ui/ImageView.h"

namespace velmora {

struct ConfettiCell {
    double birthRate = 0;  // pieces a second
    double lifetime = 0;   // seconds
    double lifetimeRange = 0;
    platform::Colour colour;
    double velocity = 0;  // points a second
    double velocityRange = 0;
    double emissionLongitude = 0;  // radians; 0 up, pi straight down
    double emissionRange = 0;      // the cone's full angle
    double spin = 0;               // radians a second
    double spinRange = 0;
    double scaleRange = 0;
    double scaleSpeed = 0;  // per second
    platform::ui::ImagePtr contents;
};

class ConfettiEmitter {
public:
    static constexpr double kPieceSide = 12;

    // Pieces start on a line of `size` centred on `position`, inside `host`.
    ConfettiEmitter(platform::ui::View& host, platform::Point position, platform::Size size);
    ~ConfettiEmitter();
    ConfettiEmitter(const ConfettiEmitter&) = delete;
    ConfettiEmitter& operator=(const ConfettiEmitter&) = delete;

    std::vector<ConfettiCell> cells;
    // Multiplies every cell's birth rate; 0 stops new pieces.
    double birthRate = 1;

    platform::Point position() const { return position_; }
    platform::Size size() const { return size_; }
    size_t pieceCount() const { return pieces_.size(); }
    bool isRunning() const { return frames_.isRunning(); }
    void start();
    // One frame of `seconds`: births, moves, deaths.
    void step(double seconds);

private:
    struct Piece;
    void spawn(const ConfettiCell& cell);
    platform::ui::View& host_;
    platform::Point position_;
    platform::Size size_;
    std::vector<double> owed_;  // fractional births carried over, per cell
    std::vector<std::unique_ptr<Piece>> pieces_;
    platform::ui::DisplayLink frames_;
};

}  // namespace velmora
