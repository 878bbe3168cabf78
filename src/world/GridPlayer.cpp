/*
 * Answers tile lookups from a borrowed grid and turns a tile contact into either a flag or the
 * base class's handling.
 */
#include "world/GridPlayer.h"

#include "world/LevelGeometry.h"

GridPlayer::GridPlayer() : EPlayer(nullptr) {}

std::uint8_t GridPlayer::tileAt(glm::vec2 point) const {
    // Written so that NaN lands outside too.
    if (!tiles ||
        !(point.x >= 0.f && point.y >= 0.f && point.x < columns * TileSize && point.y < rows * TileSize))
        return TileEmpty;
    // Dividing and truncating gives the cell: with 16-pixel cells, (40, 20) is column 2, row 1.
    return (*tiles)[static_cast<std::size_t>(point.x / TileSize) +
                    columns * static_cast<std::size_t>(point.y / TileSize)];
}

void GridPlayer::onTileContact(int cellX, int cellY, std::int8_t kind) {
    if (kind == static_cast<std::int8_t>(TileWin))
        won = true;
    else
        EPlayer::onTileContact(cellX, cellY, kind);  // "Spike" takes the health
}
