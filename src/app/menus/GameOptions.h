#pragma once

#include "app/menus/MenuScreen.h"
#include "ui/GText.h"

// The settings screen: "Rebind" opens the key rebinding screen, "Back" a new title screen.
// Keys: Return, Space or R rebind; Escape, E or B go back (as does pad button 1). Once the
// highlight is shown, Return and Space press the highlighted button instead. Under the
// buttons, the name of the pad that plays, while one is connected.
class GameOptions : public MenuScreen {
public:
    // openingKey: the key press that opens this screen from the rebinding screen's Escape;
    // the screen hears that same press next and must not act on it. -1: none.
    explicit GameOptions(int openingKey = -1);

    // Ignored once the screen has been left (keys still queued in the same frame).
    void onKey(int code) override;
    // 1: rebinding screen, 0: title screen; other ids do nothing.
    void onButton(int id, GButton* sender) override;
    void onPadConnection(bool connected) override;

    GText padName{0};  // "Controller: " and the name; hidden while no pad is connected

private:
    void back() override;
    void showPadName();

    int openingKey;
};
