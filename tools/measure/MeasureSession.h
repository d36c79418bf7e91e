// One run of the real game in a real window, as a player would play it, writing each figure
// to a file as it is measured (see FigureTable). Two kinds:
//   - a player coming back to a ten-season career: the launch, the still title screen, an
//     animation on it, an option change, Continue to the inbox (peak memory there), the inbox
//     standing still, a save, losing the focus, the reward wheels' hub counting down (shown,
//     then minimised), a seeded bout on auto-play, and quitting;
//   - a first start: a new career made through the intro and the new-career form.
// The game keeps its files in the folder it is given, so a player's own career is untouched.
#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>

#include "career/CareerHost.h"
#include "tools/measure/MeasureWindow.h"

namespace velmora {
class AppDelegate;
}

namespace velmora::measure {

class MeasureSession {
public:
    enum class Kind { ReturningPlayer, FirstStart };

    // `software`: SDL's software renderer; else the renderer SDL picks.
    MeasureSession(bool software, const std::filesystem::path& home, std::FILE* out);
    ~MeasureSession();
    MeasureSession(const MeasureSession&) = delete;
    MeasureSession& operator=(const MeasureSession&) = delete;

    // The session's exit status: 0, or 1 when there is no display or the game did not reach
    // the screens measured.
    int run(Kind kind);

private:
    void record(const char* key, double value);
    // Opens the window and starts the game; `timed`: records the launch's figures.
    bool launch(bool timed);
    void titleScreen();
    bool continueCareer();
    void inbox();
    void rewardWheels();
    void bout();
    bool newCareer();
    void quitGame();

    std::FILE* out_;
    // The game's career, handed to its screens; it outlives the delegate and the window.
    CareerHost careers_;
    std::unique_ptr<platform::ui::SdlApplication> app_;
    std::unique_ptr<MeasureWindow> window_;
    std::unique_ptr<AppDelegate> delegate_;
};

}  // namespace velmora::measure
