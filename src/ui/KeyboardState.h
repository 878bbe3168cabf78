#pragma once

#include <bitset>

// The keys as the window's key events tell them, never asked of the keyboard itself (which
// would also hear keys pressed in other windows): the ones held now, and the ones pressed
// since the taps were last cleared, so that a tap shorter than an update still counts once.
class KeyboardState {
public:
    static constexpr int Codes = 128;  // SFML's key codes, with room to spare

    void press(int code) {
        if (!inRange(code)) return;
        held.set(static_cast<std::size_t>(code));
        tapped.set(static_cast<std::size_t>(code));
    }
    void release(int code) {
        if (inRange(code)) held.reset(static_cast<std::size_t>(code));
    }
    // The window lost the focus: a release while away is never heard.
    void releaseAll() { held.reset(); }
    // What the keys act on has just changed (a test play ended, the editor switched, a
    // dialog closed): a key held or tapped so far acts again only once it is pressed again,
    // so an arrow still down from play does not pan the editor.
    void pressAgainToAct() {
        held.reset();
        tapped.reset();
    }
    void clearTaps() { tapped.reset(); }

    bool isHeld(int code) const { return inRange(code) && held.test(static_cast<std::size_t>(code)); }
    // Held now, or pressed since the taps were cleared.
    bool heldOrTapped(int code) const {
        return inRange(code) &&
               (held.test(static_cast<std::size_t>(code)) || tapped.test(static_cast<std::size_t>(code)));
    }

private:
    static bool inRange(int code) { return code >= 0 && code < Codes; }

    std::bitset<Codes> held;
    std::bitset<Codes> tapped;
};
