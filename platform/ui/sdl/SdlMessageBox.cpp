#include "platform/ui/sdl/SdlMessageBox.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace velmora::platform::ui {

bool SdlMessageBox::show(const std::string& title, const std::string& text, Kind kind, SDL_Window* parent) {
    // SDL shows it without its video being started, on the session's display. On X11 it needs
    // the server's core fonts (xfonts-base).
    const SDL_MessageBoxButtonData ok{
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
    const SDL_MessageBoxData box{kind == Kind::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                                 parent,
                                 title.c_str(),
                                 text.c_str(),
                                 1,
                                 &ok,
                                 nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) == 0) return true;
    logInfo("No message box: %s", SDL_GetError());
    return false;
}

}  // namespace velmora::platform::ui
