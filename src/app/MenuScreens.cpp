/*
 * Fills the game's three menu slots with functions that each build a new screen and return it when
 * called.
 */
#include "app/MenuScreens.h"

#include "app/Game.h"
#include "app/GameOptions.h"
#include "app/GameRebind.h"
#include "app/GameTitle.h"

void installMenuScreens(Game& game) {
    game.menus.title = []() -> GameState* { return new GameTitle; };
    game.menus.options = [](int openingKey) -> GameState* { return new GameOptions(openingKey); };
    game.menus.rebind = []() -> GameState* { return new GameRebind; };
}
