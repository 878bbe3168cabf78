#pragma once

class GameState;

// The menu screens lead to each other (title, settings, rebinding and back). Each reaches the
// next through these makers, which installMenuScreens fills, so that no menu screen needs
// another's header. A maker left empty leads nowhere: the screen stays.
struct MenuRoutes {
    GameState* (*title)() = nullptr;
    GameState* (*options)(int openingKey) = nullptr;  // -1: opened from the title
    GameState* (*rebind)() = nullptr;
};
