// A message for the player in a window of its own, for when the game has no window to show
// it in (it stops before opening one). Shown only where the session has a display.
#pragma once
#include <string>

namespace velmora::platform::ui {

class SdlMessageBox {
public:
    // Shows `text` under `title` with one button and waits until the player dismisses it.
    // False, at once, when it could not be shown (no display).
    static bool show(const std::string& title, const std::string& text);
};

}  // namespace velmora::platform::ui
