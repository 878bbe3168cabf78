#include "app/Game.h"

#include <SFML/Window/Keyboard.hpp>

#include "app/GameState.h"
#include "render/GHandler.h"
#include "support/DeleteEachOnce.h"

Game* currentGame = nullptr;

const float themeColour[3] = {0.9254902f, 0.93333334f, 0.81960785f};

Game::Game() {
    currentGame = this;
    keyLeft = sf::Keyboard::Left;
    keyRight = sf::Keyboard::Right;
    keyUp = sf::Keyboard::Up;
    keyDown = sf::Keyboard::Down;
    keyJump = sf::Keyboard::Space;
    keyPause = sf::Keyboard::P;
    keySlow = sf::Keyboard::O;
}

void Game::setState(GameState* next) {
    if (state) {
        state->exit();
        unhookedStates.push_back(state);
    }
    state = next;
    keyboard.clearTaps();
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
    keyboard.clearTaps();
}
