#pragma once

class GElement;
class GameState;

// The menus' sounds: their music, a tick when the cursor comes onto a button and a click
// when one is pressed. Each menu screen keeps one and calls update every update.
class MenuSounds {
public:
    // Keeps the menu music playing (on from the first menu, never restarted between them)
    // and ticks when the cursor has moved onto another of `screen`'s buttons since the last
    // update. The button under the cursor when the screen opens is not heard.
    void update(const GameState& screen);
    static void pressed();

private:
    const GElement* hovered = nullptr;
    bool started = false;
};
