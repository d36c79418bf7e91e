// Puts the SDL backend behind the toolkit: real font metrics and decoded images. Needed
// before views are laid out or drawn with real fonts and pictures (the window app, the
// screenshot tool, tests of drawing). Installing again puts in a new image provider, which
// empties the image cache; isInstalled() tells whether that is needed.
#pragma once

namespace velmora::platform::ui {

class SdlBackend {
public:
    static void install();
    // Whether the SDL images are in already (installing again empties the image cache).
    static bool isInstalled();
    // Back to the headless metrics and images.
    static void uninstall();
};

}  // namespace velmora::platform::ui
