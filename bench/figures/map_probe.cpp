// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and tells when its first window appeared on the X
// display, measured from the moment the program's process was started.
//
// It watches the root window for windows being mapped (a window manager's
// frame or, without one, the program's own window): "mapped" is the first
// such map of a window of the program's process (by the _NET_WM_PID the
// toolkit sets on it, on the window itself or on one inside the frame). Then it samples the pixel at the centre of the
// screen every millisecond until it differs from what the screen showed
// there before the program started: "painted" is when the first picture of
// a program whose window covers the centre (a maximised one) reached the
// screen. Prints one line and leaves the program running:
//   pid=<pid> mapped_ms=<ms> painted_ms=<ms>
// painted_ms is -1 when nothing changed within ten seconds.
//
// Usage: map_probe program [arguments...]
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <sys/types.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

unsigned long PixelAt(Display* display, Window root, int x, int y)
{
    XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

// Whether `window` or a window inside it (the program's window in a window
// manager's frame) belongs to process `pid`.
bool BelongsTo(Display* display, Window window, Atom pidAtom, pid_t pid, int depth = 0)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        const bool ours = type == XA_CARDINAL && format == 32 && count == 1 &&
            *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid);
        XFree(data);
        if (ours)
            return true;
    }
    if (depth >= 2)
        return false;
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int childCount = 0;
    if (!XQueryTree(display, window, &rootReturn, &parent, &children, &childCount))
        return false;
    bool found = false;
    for (unsigned int i = 0; i < childCount && !found; ++i)
        found = BelongsTo(display, children[i], pidAtom, pid, depth + 1);
    if (children != nullptr)
        XFree(children);
    return found;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: map_probe program [arguments...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "map_probe: no X display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    XSelectInput(display, root, SubstructureNotifyMask);
    const int centreX = DisplayWidth(display, DefaultScreen(display)) / 2;
    const int centreY = DisplayHeight(display, DefaultScreen(display)) / 2;
    const unsigned long before = PixelAt(display, root, centreX, centreY);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("map_probe: fork");
        return 1;
    }
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[1], argv + 1);
        std::perror("map_probe: exec");
        _exit(127);
    }

    // The first window of the program mapped on the root.
    XEvent event;
    Window mapped = 0;
    while (mapped == 0) {
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == root && BelongsTo(display, event.xmap.window, pidAtom, pid))
            mapped = event.xmap.window;
    }
    const Clock::time_point mapTime = Clock::now();

    double painted = -1;
    while (Milliseconds(Clock::now() - mapTime) < 10000) {
        if (PixelAt(display, root, centreX, centreY) != before) {
            painted = Milliseconds(Clock::now() - start);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::printf("pid=%d mapped_ms=%.1f painted_ms=%.1f\n", int(pid), Milliseconds(mapTime - start), painted);
    std::fflush(stdout);
    XCloseDisplay(display);
    return 0;
}
