#include "platform/ui/sdl/SdlMessageBox.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace velmora::platform::ui {

bool SdlMessageBox::show(const std::string& title, const std::string& text) {
    // SDL shows it without its video being started, on the session's display. On X11 it needs
    // the server's core fonts (xfonts-base).
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) == 0)
        return true;
    logInfo("No message box: %s", SDL_GetError());
    return false;
}

}  // namespace velmora::platform::ui
