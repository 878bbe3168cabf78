#pragma once

#include "app/GameState.h"
#include "app/menus/MenuSounds.h"
#include "ui/GText.h"

// The settings screen: "Rebind" opens the key rebinding screen, "Back" a new title screen;
// below them the effects and music volumes, each with "-" and "+" (steps of 10 %, for the
// run only). Keys: Return, Space or R rebind; Escape, E or B go back; Left and Right turn
// the effects down and up, Down and Up the music.
class GameOptions : public GameState {
public:
    enum Button { BackButton = 0, RebindButton = 1, EffectsDown, EffectsUp, MusicDown, MusicUp };

    // openingKey: the key press that opens this screen from the rebinding screen's Escape;
    // the screen hears that same press next and must not act on it. -1: none.
    explicit GameOptions(int openingKey = -1);

    // Ignored once the screen has been left (keys still queued in the same frame).
    void onKey(int code) override;
    // A Button; other ids do nothing.
    void onButton(int id, GButton* sender) override;
    void update(Game&) override { sounds.update(*this); }

    GText* effectsLine = nullptr;  // "Sound 100%"; owned by the state's lists
    GText* musicLine = nullptr;    // "Music 100%"

private:
    void showLevels();

    int openingKey;
    MenuSounds sounds;
};
