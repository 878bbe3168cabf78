#pragma once

#include "ui/GText.h"
#include "ui/InputHook.h"

class Game;

// Key M (or F2, whatever the bindings) mutes and unmutes all sound on every screen, unless a
// key binding of play uses M or the screen takes every key (the rebinding prompt). A short line at the top of
// the window says which for a moment. The entry point hooks it and shows its line in layer 4.
class MuteSwitch : public InputHook {
public:
    static constexpr int NoteFrames = 90;  // a second and a half at 60 frames a second

    explicit MuteSwitch(Game& game);

    void onKey(int code) override;
    // Once per pass: counts the line's time down and hides it at the end.
    void update();

    GText note{0};  // "Muted" or "Sound on"

private:
    Game& game;
    int framesLeft = 0;
};
