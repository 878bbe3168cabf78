#pragma once

class Game;

// Fills game.menus with makers of the title, settings and rebinding screens; the entry point
// does this once, before the first screen.
void installMenuScreens(Game& game);
