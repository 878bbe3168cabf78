#pragma once

#include "app/menus/MenuScreen.h"
#include "app/menus/MenuSounds.h"

// The first screen: "Play", "Settings" and "Exit" stacked in the middle of the window.
// Keys: Return, Space or P play; O or S open the settings; Escape or E quit at once. Once
// the highlight is shown, Return and Space press the highlighted button instead.
class GameTitle : public MenuScreen {
public:
    GameTitle();

    // Ignored once the screen has been left (keys still queued in the same frame).
    void onKey(int code) override;
    // 1: play, 2: settings, 0: stop the main loop; other ids do nothing.
    void onButton(int id, GButton* sender) override;
    void update(Game& game) override {
        MenuScreen::update(game);
        sounds.update(*this);
    }

private:
    MenuSounds sounds;
};
