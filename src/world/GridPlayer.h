#pragma once

#include <cstdint>
#include <vector>

#include "world/EPlayer.h"

// The game's player moving through a tile grid of its own instead of the playing state's:
// for trying moves on a level without playing it (the route search, the level tools). It
// is never drawn, and touching a "Win" tile only raises `won`; a "Spike" takes the health
// as in the game. Drive it with EPlayer::move.
class GridPlayer : public EPlayer {
public:
    // A player of no world, so of no look.
    GridPlayer();

    // The kind under a world point of `*tiles` (columns x rows, 16-pixel cells, row by row
    // from the top); empty outside the grid or without one.
    std::uint8_t tileAt(glm::vec2 point) const override;
    void onTileContact(int cellX, int cellY, std::int8_t kind) override;

    const std::vector<std::uint8_t>* tiles = nullptr;  // not owned; must hold columns x rows
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    bool won = false;
};
