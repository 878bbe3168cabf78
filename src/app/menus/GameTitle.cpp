#include "app/menus/GameTitle.h"

#include <SFML/Window/Keyboard.hpp>

#include "app/Game.h"
#include "app/menus/MenuButton.h"
#include "app/play/GamePlaying.h"
#include "render/GHandler.h"

namespace {

enum TitleButton { ExitButton = 0, PlayButton = 1, SettingsButton = 2 };

}  // namespace

GameTitle::GameTitle() {
    addMenuButton(*this, "Play", PlayButton, 150.f);
    addMenuButton(*this, "Settings", SettingsButton, 250.f);
    addMenuButton(*this, "Exit", ExitButton, 350.f);
}

void GameTitle::onKey(int code) {
    if (!active || highlightKey(code)) return;
    if (code == sf::Keyboard::Enter || code == sf::Keyboard::Space || code == sf::Keyboard::P)
        onButton(PlayButton, nullptr);
    if (code == sf::Keyboard::O || code == sf::Keyboard::S) onButton(SettingsButton, nullptr);
    // Straight out, without the entry point's shutdown.
    if (code == sf::Keyboard::Escape || code == sf::Keyboard::E) currentGame->requestExit(Game::QuitStatus);
}

void GameTitle::onButton(int id, GButton*) {
    if (!active) return;
    if (id == PlayButton || id == SettingsButton || id == ExitButton) MenuSounds::pressed();
    switch (id) {
        case PlayButton: {
            auto* playing = new GamePlaying;
            // Not entered: the game ends now, as main sees the request (status 67).
            if (playing->buildFailed) return;
            switchMenuScreen(*this, playing);
            break;
        }
        case SettingsButton:
            if (currentGame->menus.options) switchMenuScreen(*this, currentGame->menus.options(-1));
            break;
        case ExitButton:
            currentGame->running = false;
            break;
        default:
            break;
    }
}
