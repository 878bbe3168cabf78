#pragma once

#include <string>

class GameState;

// The menu screens lead to each other (title, settings, rebinding and back). Each reaches the
// next through these makers, which installMenuScreens fills, so that no menu screen needs
// another's header. A maker left empty leads nowhere: the screen stays.
struct MenuRoutes {
    GameState* (*title)() = nullptr;
    // openingKey -1: opened from the title. warning: the rebinding screen's warning about the
    // last key it stored, shown on the settings screen; empty for none.
    GameState* (*options)(int openingKey, const std::string& warning) = nullptr;
    GameState* (*rebind)() = nullptr;
};
