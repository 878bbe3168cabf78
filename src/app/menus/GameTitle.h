#pragma once

#include "app/menus/LevelChooser.h"
#include "app/menus/LevelPreview.h"
#include "app/menus/MenuScreen.h"
#include "app/menus/MenuSounds.h"

// The first screen: the game's name, "Play", "Settings" and "Exit" stacked in the middle of
// the window and, below them, the level chooser (the working directory's levels), over the
// chosen level's start, dimmed. Keys: Return, Space or P play the chosen level; O or S open
// the settings; Escape or E quit at once; Left and Right (and the pad's left and right)
// choose the previous and next level. Once the highlight is shown, Return and Space press
// the highlighted button instead. The choice lasts for the run (Game::chosenLevel).
class GameTitle : public MenuScreen {
public:
    static constexpr float ChooserY = 415.f;  // below "Exit" (350 to 375) and its caption

    GameTitle();

    // Ignored once the screen has been left (keys still queued in the same frame).
    void onKey(int code) override;
    // 1: play, 2: settings, 0: stop the main loop; other ids do nothing.
    void onButton(int id, GButton* sender) override;
    void onPadDirection(int dx, int dy) override;
    // Scrolls the unfolded chooser.
    void onMouseWheel(int x, int y, int delta) override;
    // Follows a choice made with the mouse.
    void update(Game& game) override;

    LevelChooser chooser;
    LevelPreview preview;  // render layer 1, under the menu's frame

private:
    // The preview and the game follow the chooser's present choice.
    void followChoice();

    MenuSounds sounds;
    int followed = GDropDown::NoChoice;  // the choice the preview shows
};
