/*
 * Gives the game functions that each build a new menu screen, so that GamePlaying can open the
 * title without including its class.
 */
#include "app/menus/MenuScreens.h"

#include "app/Game.h"
#include "app/menus/GameOptions.h"
#include "app/menus/GameRebind.h"
#include "app/menus/GameTitle.h"

void installMenuScreens(Game& game) {
    game.menus.title = []() -> GameState* { return new GameTitle; };
    game.menus.options = [](int openingKey, const std::string& warning) -> GameState* {
        return new GameOptions(openingKey, warning);
    };
    game.menus.rebind = []() -> GameState* { return new GameRebind; };
}
