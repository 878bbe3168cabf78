#pragma once

#include <vector>

class GameState;

// The application: whether the loop runs, which screen is current, the update step, and
// safe retirement of screens. Does not own `state`; retired screens are deleted by update().
class Game {
public:
    Game();
    virtual ~Game() = default;

    // Exits the old state and enters `next`; neither deletes nor retires the old one.
    void setState(GameState* next);
    // Deletes retired screens, unhooks exited ones, then updates the current screen.
    void update();

    bool running = true;
    GameState* state = nullptr;
    float dt = 0.f;  // seconds of the current update step
    std::vector<GameState*> retiredStates;   // owned: deleted at the next update
    std::vector<GameState*> unhookedStates;  // input hooks to remove at the next update
};

// The one Game; set by its constructor.
extern Game* currentGame;

// Key bindings, SFML key codes; defaults set by the Game constructor.
extern int keyUp, keyDown, keyLeft, keyRight, keyJump, keyPause, keySlow;

// Menu colour (236, 238, 209) / 255, also the playing background.
extern const float themeColour[3];
