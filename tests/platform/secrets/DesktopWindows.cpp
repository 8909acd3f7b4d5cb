/*
 * Looks through the direct children of the X root window for a viewable one of the given class and
 * returns its rectangle. Positions are relative to the root, so they serve as screen coordinates.
 */
#include "tests/platform/secrets/DesktopWindows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <string>

wxRect ShownWindowOfClass(const std::string& windowClass) {
    // Opened at the first call and kept for the process; a failed open is kept too, so later calls
    // also return empty.
    static Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    wxRect shown;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return {};
    for (unsigned i = 0; i < count && shown.IsEmpty(); ++i) {
        XWindowAttributes attributes;
        XClassHint hint{};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable ||
            attributes.width < 100 || !XGetClassHint(display, children[i], &hint))
            continue;
        if (hint.res_class && hint.res_class == windowClass)
            shown = wxRect(attributes.x, attributes.y, attributes.width, attributes.height);
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    if (children)
        XFree(children);
    return shown;
}
