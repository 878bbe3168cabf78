#pragma once

#include <string>

#include "app/menus/MenuScreen.h"
#include "app/menus/MenuSounds.h"
#include "ui/GText.h"

// The settings screen: "Rebind" opens the key rebinding screen, "Back" a new title screen;
// below them the effects and music volumes, each with "-" and "+" (steps of 10 %, for the
// run only), the scaling of the screen in a larger window ("Scaling: sharp" or "Scaling:
// fill", pressed to switch, for the run only), and the name of the pad that plays while one
// is connected. Keys: Return, Space or R rebind; Escape, E or B go back (as does pad button
// 1); Left and Right turn down and up the volume of the row the highlight is on, the
// effects' when it is on no volume row, and switch the scaling while it is on that row.
// Once the highlight is shown, Return and Space press the highlighted button instead. At the
// bottom it lists the key bindings as they are now. Back from the rebinding screen, it shows
// that screen's warning about the last key stored, under "Back".
class GameOptions : public MenuScreen {
public:
    enum Button {
        BackButton = 0,
        RebindButton = 1,
        EffectsDown,
        EffectsUp,
        MusicDown,
        MusicUp,
        ScalingButton
    };

    // openingKey: the key press that opens this screen from the rebinding screen's Escape;
    // the screen hears that same press next and must not act on it. -1: none. rebindWarning:
    // the rebinding screen's last warning, shown under "Back"; empty for none.
    explicit GameOptions(int openingKey = -1, const std::string& rebindWarning = {});

    // Ignored once the screen has been left (keys still queued in the same frame).
    void onKey(int code) override;
    // A Button; other ids do nothing.
    void onButton(int id, GButton* sender) override;
    void update(Game& game) override {
        MenuScreen::update(game);
        sounds.update(*this);
    }
    void onPadConnection(bool connected) override;

    GText* effectsLine = nullptr;      // "Sound 100%"; owned by the state's lists
    GText* musicLine = nullptr;        // "Music 100%"
    GButton* scalingButton = nullptr;  // "Scaling: sharp"; owned by the state's lists
    GText padName{0};                  // "Controller: " and the name; hidden while no pad is connected
    GText keysLine{0};                 // the key bindings as they are now
    GText warning{0};                  // the rebinding screen's last warning; empty for none

private:
    void showLevels();
    void showScaling();
    void back() override;
    void showPadName();

    int openingKey;
    MenuSounds sounds;
};
