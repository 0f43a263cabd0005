/*
 * Drives a running X server for the startup tests through one Xlib connection. It finds viewable
 * windows by title with recursive XQueryTree walks, polls with WaitUntil until a window appears or
 * a client answers a _NET_WM_PING, and sends focus changes, XTest key presses, close requests and
 * iconify requests. Stacking, focus and minimised state are read back from the server. The display
 * and the ping counter are the only shared state, and the root window is subscribed in the
 * constructor so ping replies can reach this connection.
 */
#include "XSession.h"

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <thread>
#include <vector>

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    // The condition is checked before the deadline, so one that is already true returns at once
    // and a zero timeout still gets one check; otherwise it is polled every 20 ms until it holds
    // or the deadline passes.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

namespace {

// Windows come and go while the tests look at them; a BadWindow on the way
// only means that a window is gone.
int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

}  // namespace

XSession::XSession(const std::string& displayName) : m_display(XOpenDisplay(displayName.c_str()))
{
    // The handler is process-wide, replacing Xlib's default one, which ends the program on any
    // protocol error.
    XSetErrorHandler(IgnoreErrors);
    // Ping answers go to the root window.
    if (m_display != nullptr)
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
}

XSession::~XSession()
{
    if (m_display != nullptr)
        XCloseDisplay(m_display);
}

std::string XSession::TitleOf(XWindow window)
{
    // Prefers the UTF-8 _NET_WM_NAME, reading up to 1024 longs of it, and uses WM_NAME through
    // XFetchName only when no value comes back; a window with neither gives an empty title.
    Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(m_display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success && data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(m_display, window, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

XWindow XSession::FindIn(Window parent, const std::string& title)
{
    Window root, ignored;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_display, parent, &root, &ignored, &children, &count))
        return None;
    // Copies the children and frees Xlib's array before recursing, so no return path leaks it.
    std::vector<Window> list(children, children + count);
    if (children != nullptr)
        XFree(children);
    // Topmost first, so that a fresh window wins over an old one.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // Only viewable windows match; a window that does not match is searched in turn, depth
        // first, and the first hit is returned.
        if (IsShown(*it) && TitleOf(*it) == title)
            return *it;
        if (Window found = FindIn(*it, title))
            return found;
    }
    return None;
}

XWindow XSession::FindWindow(const std::string& title)
{
    return FindIn(DefaultRootWindow(m_display), title);
}

void XSession::CollectIn(Window parent, const std::string& title, std::vector<XWindow>& found)
{
    Window root, ignored;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_display, parent, &root, &ignored, &children, &count))
        return;
    std::vector<Window> list(children, children + count);
    if (children != nullptr)
        XFree(children);
    // Unlike FindIn, a matching window's own subtree is not searched, so a titled window inside
    // another with the same title is not counted twice.
    for (Window child : list) {
        if (IsShown(child) && TitleOf(child) == title)
            found.push_back(child);
        else
            CollectIn(child, title, found);
    }
}

int XSession::CountWindows(const std::string& title)
{
    std::vector<XWindow> found;
    CollectIn(DefaultRootWindow(m_display), title, found);
    return static_cast<int>(found.size());
}

XWindow XSession::WaitForWindow(const std::string& title, std::chrono::milliseconds timeout)
{
    Window found = None;
    // The assignment inside the condition keeps the last lookup, so the result is None when the
    // timeout passes without a match.
    WaitUntil([&] { return (found = FindWindow(title)) != None; }, timeout);
    return found;
}

bool XSession::IsShown(Window window)
{
    XWindowAttributes attributes;
    // IsViewable needs the window and every ancestor to be mapped, and a window that has gone
    // fails the attribute query and reads as not shown.
    return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
}

bool XSession::Ping(XWindow window, std::chrono::milliseconds timeout)
{
    Atom protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
    Atom ping = XInternAtom(m_display, "_NET_WM_PING", False);
    // A new stamp per ping keeps a late reply to an earlier ping from counting as the answer to
    // this one.
    const long stamp = ++m_nPing;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    // With no event mask the message goes to the client that created the window; a client that
    // supports the ping sends it back to the root, which the constructor subscribed to.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
    return WaitUntil([&] {
        XEvent answer;
        // Drains every pending ClientMessage on each poll and drops any that is not the matching
        // reply.
        while (XCheckTypedEvent(m_display, ClientMessage, &answer)) {
            if (answer.xclient.message_type == protocols && answer.xclient.data.l[0] == static_cast<long>(ping)
                && answer.xclient.data.l[1] == stamp)
                return true;
        }
        return false;
    }, timeout);
}

void XSession::Focus(XWindow window)
{
    XRaiseWindow(m_display, window);
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XSync(m_display, False);
}

void XSession::PressKeys(XWindow window, const std::vector<unsigned long>& keysyms)
{
    std::vector<std::vector<unsigned long>> chords;
    // {a, b} becomes {{a}, {b}}: each key pressed and released alone, one after the other.
    for (unsigned long keysym : keysyms)
        chords.push_back({keysym});
    PressChords(window, chords);
}

void XSession::PressChords(XWindow window, const std::vector<std::vector<unsigned long>>& chords)
{
    // Focus once: a focus change between the keys would let the toolkit put
    // its own idea of the focused control back in between.
    if (!HasFocus(window)) {
        XRaiseWindow(m_display, window);
        XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
        // The toolkit moves the focus back to the control that had it once
        // the program is idle after the focus change; keys typed before that
        // could go to another control. Two round trips let it get idle.
        Ping(window);
        Ping(window);
    }
    for (const std::vector<unsigned long>& chord : chords) {
        // Keys of a chord go down in order and come up in reverse: {Control_L, s} presses
        // Control_L, presses s, releases s, releases Control_L.
        for (unsigned long keysym : chord)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, keysym), True, CurrentTime);
        for (auto it = chord.rbegin(); it != chord.rend(); ++it)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, *it), False, CurrentTime);
    }
    // Waits until the server has processed every fake key event before returning.
    XSync(m_display, False);
}

void XSession::PressCloseBox(Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // The same WM_DELETE_WINDOW protocol message a window manager sends when the close box is
    // pressed.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XSync(m_display, False);
}

void XSession::Minimise(Window window)
{
    // Iconifying is a request to the window manager, so the window only becomes minimised if one
    // is running and acts on it.
    XIconifyWindow(m_display, window, DefaultScreen(m_display));
    XSync(m_display, False);
}

XWindow XSession::CoverScreen()
{
    Window root = DefaultRootWindow(m_display);
    // A black 1024 by 768 window at the origin, titled "cover" and never destroyed here.
    Window cover = XCreateSimpleWindow(m_display, root, 0, 0, 1024, 768, 0, 0, 0);
    XStoreName(m_display, cover, "cover");
    XMapRaised(m_display, cover);
    XSync(m_display, False);
    WaitUntil([&] { return IsShown(cover); });
    // Raised and focused again once viewable, in case it was placed or focused otherwise when
    // mapped.
    XRaiseWindow(m_display, cover);
    XSetInputFocus(m_display, cover, RevertToParent, CurrentTime);
    XSync(m_display, False);
    return cover;
}

XWindow XSession::TopLevelOf(Window window)
{
    Window root = DefaultRootWindow(m_display);
    // Climbs parents until the parent is the root, returning the root's direct child: a client
    // inside a frame F under the root gives F; a failed query gives None.
    for (;;) {
        Window parent, ignored;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, window, &ignored, &parent, &children, &count))
            return None;
        if (children != nullptr)
            XFree(children);
        if (parent == root || parent == None)
            return window;
        window = parent;
    }
}

bool XSession::HasFocus(Window window)
{
    Window focus;
    int revert;
    XGetInputFocus(m_display, &focus, &revert);
    if (focus == None || focus == PointerRoot)
        return false;
    // Comparing top levels makes focus on any control inside the window count.
    return TopLevelOf(focus) == TopLevelOf(window);
}

bool XSession::IsAbove(Window window, Window other)
{
    Window top = TopLevelOf(window), below = TopLevelOf(other);
    Window root, parent;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return false;
    // Children come bottom first.
    int topAt = -1, belowAt = -1;
    for (unsigned i = 0; i < count; ++i) {
        if (children[i] == top)
            topAt = static_cast<int>(i);
        if (children[i] == below)
            belowAt = static_cast<int>(i);
    }
    if (children != nullptr)
        XFree(children);
    // Both windows must be direct children of the root and distinct; a missing one or the same top
    // level gives false.
    return topAt >= 0 && belowAt >= 0 && topAt > belowAt;
}

bool XSession::IsMinimised(Window window)
{
    Atom wmState = XInternAtom(m_display, "WM_STATE", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    bool iconic = false;
    if (XGetWindowProperty(m_display, window, wmState, 0, 2, False, wmState, &type, &format, &count,
                           &after, &data) == Success && data != nullptr) {
        // The first long of WM_STATE holds the state the window manager has set; a window without
        // the property reads as not minimised.
        iconic = count >= 1 && reinterpret_cast<long*>(data)[0] == IconicState;
        XFree(data);
    }
    return iconic;
}

