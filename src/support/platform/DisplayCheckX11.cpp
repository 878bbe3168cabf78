// Alone in its file: Xlib's macros (None, Status, Bool) would clash with SFML's names.
#include <X11/Xlib.h>

#include <cstdlib>
#include <iostream>

#include "support/platform/DisplayCheck.h"

DisplayCheck::DisplayCheck() {
    const char* name = std::getenv("DISPLAY");
    // A null name makes Xlib look at DISPLAY itself.
    display = XOpenDisplay(name);
    open = display != nullptr;
    if (open) return;
    // Flushed first so that earlier normal output comes before the error when both go to the same
    // terminal.
    std::cout.flush();
    // An empty DISPLAY is told as an unset one; otherwise the name is quoted, as the server itself
    // is the problem.
    if (!name || !*name)
        std::cerr << "No X display: DISPLAY is not set; Quelvarde needs an X server to open its window on."
                  << std::endl;
    else
        std::cerr << "Cannot open the X display \"" << name
                  << "\" (DISPLAY): no X server there, or it refuses this user." << std::endl;
}

DisplayCheck::~DisplayCheck() {
    if (display) XCloseDisplay(static_cast<Display*>(display));
}
