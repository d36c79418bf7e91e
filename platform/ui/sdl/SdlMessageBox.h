// A message for the player in a box of the desktop's own, drawn without the game's fonts or
// pictures: for when the game has no window to show it in (it stops before opening one) or
// cannot trust its own drawing (a file of its bundle is damaged). Shown only where the
// session has a display.
#pragma once
#include <string>

struct SDL_Window;

namespace velmora::platform::ui {

class SdlMessageBox {
public:
    enum class Kind { Information, Error };
    // Shows `text` under `title` with one OK button (Return and Escape take it too), over
    // `parent` when there is one, and waits until the player dismisses it. False, at once,
    // when it could not be shown (no display).
    static bool show(const std::string& title, const std::string& text, Kind kind = Kind::Information,
                     SDL_Window* parent = nullptr);
};

}  // namespace velmora::platform::ui
