#pragma once

#include "app/menus/LevelChooser.h"
#include "app/menus/LevelPreview.h"
#include "app/menus/MenuScreen.h"
#include "app/menus/MenuSounds.h"
#include "app/menus/RecoveryNotice.h"

// The first screen: the game's name, "Play", "Settings" and "Exit" stacked in the middle of
// the window and, below them, the level chooser (the working directory's levels), over the
// chosen level's start, dimmed. Keys: Return, Space or P play the chosen level; O or S open
// the settings; Escape or E quit at once; Left and Right (and the pad's left and right)
// choose the previous and next level. Once the highlight is shown, Return and Space press
// the highlighted button instead. The choice lasts for the run (Game::chosenLevel).
// When an earlier run left unsaved changes in a recovery file, a strip at the bottom says so:
// R opens that level in the editor with the changes restored, X deletes the file. A notice the
// game holds for the title (Game::titleNotice) shows once under the name.
class GameTitle : public MenuScreen {
public:
    static constexpr float ChooserY = 415.f;  // below "Exit" (350 to 375) and its caption

    GameTitle();
    ~GameTitle() override;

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
    RecoveryNotice recoveryNotice;

private:
    // The preview and the game follow the chooser's present choice.
    void followChoice();
    // R: the level of the notice's recovery file, chosen and played with the editor on and
    // the changes restored.
    void restoreRecovery();

    MenuSounds sounds;
    // R was pressed: the restore waits for the next update, so the editor it opens does not
    // hear the same key (R is its rectangle tool).
    bool restoreAsked = false;
    int followed = GDropDown::NoChoice;  // the choice the preview shows
};
