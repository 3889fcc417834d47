// The close button of a window manager, without one: the WM_DELETE_WINDOW
// message a window manager sends the program. Apart from the tests that use
// it, since X's header defines names (None, Status) that clash elsewhere.
#include <X11/Xlib.h>

#include <string>

bool RequestWindowClose(const std::string& display, unsigned long window) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(d, window, False, NoEventMask, &e) != 0;
    XCloseDisplay(d);  // flushes the request
    return sent;
}
