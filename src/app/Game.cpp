#include "app/Game.h"

#include "app/GameState.h"
#include "render/GHandler.h"
#include "support/DeleteEachOnce.h"

Game* currentGame = nullptr;

const float themeColour[3] = {0.9254902f, 0.93333334f, 0.81960785f};

Game::Game() {
    currentGame = this;
    // SFML key codes: arrows, Space, P, O.
    keyLeft = 71;
    keyRight = 72;
    keyUp = 73;
    keyDown = 74;
    keyJump = 57;
    keyPause = 15;
    keySlow = 14;
}

void Game::setState(GameState* next) {
    if (state) state->exit();
    state = next;
    if (next) next->enter();
}

void Game::update() {
    // Unhook before deleting, so no destroyed state is ever read; a state's destructor
    // unhooks itself too, which makes the order otherwise irrelevant.
    std::vector<GameState*> unhook;
    unhook.swap(unhookedStates);
    for (GameState* s : unhook) gHandler.removeHook(s);

    deleteEachOnce(retiredStates);
    if (state) state->update(*this);
}
