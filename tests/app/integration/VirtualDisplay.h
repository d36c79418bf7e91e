// A display of the test's own: Xvfb on the first free display number, and a pointer that
// clicks a window on it as a player's mouse would (the XTEST extension).
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "RunningProgram.h"
#include "platform/geometry/Geometry.h"

namespace velmora::test {

class VirtualDisplay {
public:
    // True when Xvfb can be run here.
    static bool available();

    // Starts the server and waits (at most `seconds`) until it takes clients.
    explicit VirtualDisplay(double seconds);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":<number>", empty when the server did not come up; then why.
    const std::string& name() const { return name_; }
    std::string failure() const;

    // Clicks the point `logical` of a window titled `title` that shows a picture of
    // `logicalSize` letterboxed into its whole area (as the game draws), with the left
    // button. False when no such window is there.
    bool click(const std::string& title, platform::Size logicalSize, platform::Point logical);
    // Waits at most `seconds` for a window titled `title` to show, then asks it to close as a
    // window manager's close button does (WM_DELETE_WINDOW). False when none showed.
    bool closeWhenShown(const std::string& title, double seconds);
    // Presses and lets go of Return in the window titled `title`. False when no such window
    // is there.
    bool pressReturn(const std::string& title);

private:
    struct Connection;
    std::unique_ptr<RunningProgram> server_;
    std::string name_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace velmora::test
