#pragma once

// The exit status of a start with nowhere to show the window: no X display on Linux, no
// desktop that takes a window on Windows.
constexpr int NoDisplayStatus = 69;

// Made before SFML opens its window, so that a start with no display ends with one clear
// line and NoDisplayStatus instead of SFML's abort (Linux) or a window that never shows
// (Windows).
//
// Linux: opens the X display that DISPLAY names and holds the connection while it lives,
// at least until the window exists: closing the only connection would make a bare X server
// (Xvfb without -noreset) reset and refuse the next connection for a moment.
// Windows: makes and destroys a hidden window, which fails the same way the game's would.
class DisplayCheck {
public:
    // When there is no display, says so in one line on standard error.
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // 0 with a display, NoDisplayStatus without.
    int status() const { return open ? 0 : NoDisplayStatus; }

private:
    bool open = false;
    void* display = nullptr;  // Linux: the Xlib Display, owned: closed by the destructor
};
