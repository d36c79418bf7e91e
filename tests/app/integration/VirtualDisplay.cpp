/*
 * Runs an X server as a child process and acts on its windows through a client connection of its
 * own. The constructor reads the display number from the server's output and then connects; the
 * destructor takes the two down in the opposite order. Each action first looks up a window by its
 * exact title, then sends input or a message and syncs, so the server has handled the requests
 * before the call returns. A true result means that the input was sent, not that the program
 * reacted to it.
 */
#include "VirtualDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace velmora::test {
namespace {

constexpr const char* kServer = "Xvfb";

bool isNumber(const std::string& text) {
    // An empty text is no number. The unsigned char parameter matters because isdigit is undefined
    // for negative values.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A window, where it shows on the screen and its size, in pixels.
struct Placement {
    Window window = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

}  // namespace

// Owns the Xlib connection and closes it when destroyed. The lookups need an open display.
struct VirtualDisplay::Connection {
    Display* display = nullptr;
    ~Connection() {
        if (display) XCloseDisplay(display);
    }

    // The top-level window of that title (no window manager runs, so top-level windows are
    // the root's children).
    std::optional<Placement> find(const std::string& title) const {
        // Xlib lists the children from the bottom of the stack to the top, so of two shown windows
        // with the same title the lower one is found.
        Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, root, &root, &parent, &children, &count)) return std::nullopt;
        std::optional<Placement> found;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes{};
            // A window that exists but is not shown is passed over, so whatever find() returns can
            // take the focus and the pointer.
            if (titleOf(children[i]) == title && XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable) {
                Window child = 0;
                Placement p{children[i], 0, 0, attributes.width, attributes.height};
                // The window's own origin (0, 0) is translated to the root, giving the screen
                // position that moveTo() needs.
                XTranslateCoordinates(display, children[i], root, 0, 0, &p.x, &p.y, &child);
                found = p;
            }
        }
        if (children) XFree(children);
        return found;
    }

    // A window's title as it was set, in Latin-1 (STRING) or UTF-8 (UTF8_STRING, as SDL's
    // message box sets it).
    std::string titleOf(Window window) const {
        XTextProperty text{};
        std::string title;
        // Only 8-bit text is taken, with its length from nitems. A window without a title gives an
        // empty string.
        if (XGetWMName(display, window, &text) && text.value && text.format == 8)
            title.assign(reinterpret_cast<const char*>(text.value), text.nitems);
        if (text.value) XFree(text.value);
        return title;
    }

    // Waits at most `seconds` for that window to show: woken by every top-level window made,
    // shown or hidden (and, should a title come after its window shows, every half second).
    std::optional<Placement> waitFor(const std::string& title, double seconds) const {
        // Events are asked for before the first look, so a window that shows between the look and
        // the wait still wakes the poll.
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, False);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            // The look comes before the time check, so even a wait of zero seconds looks once.
            if (auto found = find(title)) return found;
            const double left =
                std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) return std::nullopt;
            // Events Xlib has already read into its queue would not wake poll(), so it is called
            // only when that queue is empty.
            if (XPending(display) == 0) {
                pollfd connection{ConnectionNumber(display), POLLIN, 0};
                // Rounded up so that a rest of 0.4 ms waits 1 ms instead of spinning with a
                // timeout of 0; a rest of 2 s is cut to 500 ms.
                poll(&connection, 1, static_cast<int>(std::ceil(std::min(left, 0.5) * 1000)));
            }
            // The events serve only as a wake-up and are thrown away, as find() reads the whole
            // window list again.
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
            }
        }
    }

    void moveTo(int x, int y) const {
        // Screen -1 stands for the one the pointer is on.
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XSync(display, False);
    }
};

bool VirtualDisplay::available() {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    const std::string folders = path;
    for (size_t start = 0; start <= folders.size();) {
        // Without a further colon, find() gives npos and min() turns it into the end of the text.
        // For "/a:/b" the folders are cut at 0 to 2 and 3 to 5, then start is 6 and the loop ends.
        const size_t end = std::min(folders.find(':', start), folders.size());
        if (std::filesystem::exists(std::filesystem::path(folders.substr(start, end - start)) / kServer))
            return true;
        start = end + 1;
    }
    return false;
}

VirtualDisplay::VirtualDisplay(double seconds) {
    // The server writes the display number it took to standard output once it takes clients.
    server_ = std::make_unique<RunningProgram>(
        kServer,
        std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
        RunningProgram::Environment{});
    for (size_t from = 0;;) {
        // The empty text matches any line. Standard error is gathered too, so lines that are not a
        // number are skipped and the search goes on behind them.
        const auto line = server_->waitForLine("", seconds, from);
        // Time ran out or the server's output ended: name_ stays empty and there is no connection.
        if (!line) return;
        const std::string text = server_->lines()[*line];
        if (isNumber(text)) {
            name_ = ":" + text;
            break;
        }
        from = *line + 1;
    }
    connection_ = std::make_unique<Connection>();
    connection_->display = XOpenDisplay(name_.c_str());
    // An empty name is what tells the caller that the display cannot be used.
    if (!connection_->display) name_.clear();
}

VirtualDisplay::~VirtualDisplay() {
    // The connection goes first, because Xlib by default ends the whole process when it finds its
    // server gone.
    connection_.reset();
    if (server_) {
        server_->signal(SIGTERM);
        server_->waitForExit(60);
    }
}

std::string VirtualDisplay::failure() const {
    return server_ ? server_->output() : std::string("not started");
}

bool VirtualDisplay::click(const std::string& title, platform::Size logicalSize, platform::Point logical) {
    const auto window = connection_ ? connection_->find(title) : std::nullopt;
    if (!window) return false;
    // The picture is scaled to fit the window and centred in it.
    const double scale = std::min(window->width / logicalSize.width, window->height / logicalSize.height);
    const double left = (window->width - logicalSize.width * scale) / 2;
    const double top = (window->height - logicalSize.height * scale) / 2;
    connection_->moveTo(window->x + static_cast<int>(left + logical.x * scale),
                        window->y + static_cast<int>(top + logical.y * scale));
    // The button events name no window; they go where the pointer is, so the move has to come
    // first.
    XTestFakeButtonEvent(connection_->display, 1, True, CurrentTime);
    XTestFakeButtonEvent(connection_->display, 1, False, CurrentTime);
    XSync(connection_->display, False);
    return true;
}

// Returns once the request is sent; the program decides itself whether and when to close.
bool VirtualDisplay::closeWhenShown(const std::string& title, double seconds) {
    const auto window = connection_ ? connection_->waitFor(title, seconds) : std::nullopt;
    if (!window) return false;
    Display* display = connection_->display;
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window->window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the X server delivers the message to the client that created the
    // window.
    XSendEvent(display, window->window, False, NoEventMask, &close);
    XSync(display, False);
    return true;
}

bool VirtualDisplay::pressReturn(const std::string& title) {
    const auto window = connection_ ? connection_->find(title) : std::nullopt;
    if (!window) return false;
    // No window manager hands the focus over: the keys go where the test puts it.
    Display* display = connection_->display;
    // The server refuses the focus to a window that is not viewable; find() returned a viewable
    // one.
    XSetInputFocus(display, window->window, RevertToPointerRoot, CurrentTime);
    const KeyCode key = XKeysymToKeycode(display, XK_Return);
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XSync(display, False);
    return true;
}

}  // namespace velmora::test
