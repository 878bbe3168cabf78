#pragma once

// The modifiers a key event carried: held at the moment of the press, however short the
// press (a macro's or a remote desktop's chord is over before the frame that handles it).
struct KeyModifiers {
    bool control = false;
    bool shift = false;
};

// A listener for window input. The renderer keeps two lists of these (key and mouse
// listeners) and calls them as events arrive; every callback does nothing by default.
class InputHook {
public:
    virtual ~InputHook() = default;
    // code: SFML keyboard key code.
    virtual void onKey(int code) { (void)code; }
    // The same press with the modifiers of its event; what the renderer calls. By default
    // onKey(code), for listeners that take no chords.
    virtual void onKeyPress(int code, KeyModifiers mods) {
        (void)mods;
        onKey(code);
    }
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
