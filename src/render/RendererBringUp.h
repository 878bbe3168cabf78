#pragma once

namespace sf {
class Window;
}

// Exit statuses of a start that cannot have a renderer at all: no X display to open the
// window on, and a GL context older than the 3.3 the shaders are written for (or whose
// entry points cannot be loaded).
constexpr int NoDisplayStatus = 69;
constexpr int OldGLStatus = 70;

struct _XDisplay;  // Xlib's Display

// Opens the X display that DISPLAY names and holds the connection while it lives. Made
// before SFML opens its window (SFML aborts the process when it cannot open the display)
// and kept at least until the window exists: closing the only connection would make a bare
// X server (Xvfb without -noreset) reset and refuse the next connection for a moment.
class DisplayCheck {
public:
    // When the display cannot be opened, says so in one line on standard error.
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // 0 with the display open, NoDisplayStatus without.
    int status() const { return display ? 0 : NoDisplayStatus; }

private:
    _XDisplay* display = nullptr;  // owned: closed by the destructor
};

// Makes the window's context current and usable: loads the GL entry points (GLEW), points
// gHandler at the window, prints the context it got (depth bits, stencil bits,
// antialiasing level, version: one line each) and checks it is OpenGL 3.3 or later. 0, or
// OldGLStatus after one line on standard error.
int bringUpContext(sf::Window& window);

// Sets the renderer up in the current context from the working directory's files: the
// main and the post program, init, the font atlas "Font.png" in slot 0 cut into 8 x 8
// cells, slots 0 and 1 taken (sprite sheets get slots from 2 up), the layout sized to
// width x height. Stops at the first failure and returns its exit status
// (GHandler::UnreadableShaderStatus, BrokenShaderStatus, BadImageStatus); 0 when all is up.
int setUpRenderer(int width, int height);

// bringUpContext, then setUpRenderer at the window's size: the whole bring-up shared by the
// entry point, the benchmarks and the fuzzers (window settings are each one's own).
int bringUpRenderer(sf::Window& window);
