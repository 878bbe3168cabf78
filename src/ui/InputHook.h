#pragma once

// A listener for window input. The renderer keeps two lists of these (key and mouse
// listeners) and calls them as events arrive; every callback does nothing by default.
class InputHook {
public:
    virtual ~InputHook() = default;
    // code: SFML keyboard key code.
    virtual void onKey(int code) { (void)code; }
    // right: true for every button other than the left one.
    virtual void onMouseButton(bool pressed, bool right) {
        (void)pressed;
        (void)right;
    }
    // Window pixels, origin top-left. Nothing dispatches this in the game.
    virtual void onMouseMove(int x, int y) {
        (void)x;
        (void)y;
    }
    // delta: wheel notches, cursor at window pixel (x, y).
    virtual void onMouseWheel(int x, int y, int delta) {
        (void)x;
        (void)y;
        (void)delta;
    }
};
