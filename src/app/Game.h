#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/level/LevelFile.h"
#include "app/menus/MenuRoutes.h"
#include "app/sound/SoundOut.h"
#include "ui/InputHook.h"
#include "ui/KeyBindings.h"
#include "ui/KeyboardState.h"
#include "ui/PadBindings.h"
#include "ui/PadSource.h"

class GameState;

// The application: whether the loop runs, which screen is current, the update step, and
// safe retirement of screens. Does not own `state`; retired screens are deleted by update().
// Nothing below main ends the process: a screen or loader that must end the program asks
// through requestExit, and main ends it with that status as soon as the event handling or
// update that asked returns.
class Game {
public:
    static constexpr int QuitStatus = 0;  // the title screen's quit keys
    // A win, a death or quitting from the pause screen, unless play goes on (playOn).
    static constexpr int PlayEndedStatus = 1;

    Game();
    virtual ~Game() = default;

    // Exits the old state and enters `next`; neither deletes nor retires the old one. The old
    // state's input hook is removed at the next update. Taps pressed on the old one are
    // forgotten.
    void setState(GameState* next);
    // Deletes retired screens, unhooks exited ones, then updates the current screen.
    void update();
    // The program is to end with `status`; the first request holds.
    void requestExit(int status) {
        if (!exitStatus) exitStatus = status;
    }

    bool running = true;
    GameState* state = nullptr;
    float dt = 0.f;                          // seconds of the current update step
    std::vector<GameState*> retiredStates;   // owned: deleted at the next update
    std::vector<GameState*> unhookedStates;  // input hooks to remove at the next update
    std::optional<int> exitStatus;           // set once the program is to end
    MenuRoutes menus;                        // how the menu screens reach each other
    // The level the title's chooser has chosen, relative to the working directory; kept for
    // the run, so the title shows it again on returning from the settings.
    std::string chosenLevel = LevelFile::Path;
    // Play goes on after an ending instead of ending the program (--play-on): a win starts
    // the next level, a death starts Jane again at her checkpoint, the pause screen's
    // Escape goes back to the title.
    bool playOn = false;
    // A line the next title shows once ("Every level is complete!"), then forgets.
    std::string titleNotice;
    // What every screen plays through; silent until the entry point installs the real one.
    std::unique_ptr<SoundOut> sound = std::make_unique<SoundOut>();
    std::unique_ptr<PadSource> pads;  // null: no pads at all (tests, tools)
    PadBindings padBindings;          // for the run, like the key bindings
    // Ctrl and Shift held, as the key events last told (GameEvents): a short chord is over
    // before the real-time keyboard could be asked.
    KeyModifiers modifiers;
    // The keys as the key events tell them (GameEvents). Taps last one update: a key pressed
    // since the last update counts in this one, and for the screen it was pressed on.
    KeyboardState keyboard;
    // F11 or Alt+Return was pressed since the main loop last looked: it switches the window
    // between full screen and a window, then clears this.
    bool fullScreenAsked = false;
};

// The one Game; set by its constructor.
extern Game* currentGame;

// The sound of the one Game; null when there is none (tests and tools without a Game).
inline SoundOut* gameSound() {
    return currentGame ? currentGame->sound.get() : nullptr;
}

// Menu colour (236, 238, 209) / 255, also the playing background.
extern const float themeColour[3];
