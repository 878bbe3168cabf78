#include "world/GridPlayer.h"

#include "app/GamePlaying.h"
#include "render/GHandler.h"
#include "world/GTileMap.h"

GridPlayer::GridPlayer() {
    if (currentPlaying) currentPlaying->removeElement(&sprite);
    gHandler.removeElement(&sprite);
    sprite.visible = false;
}

std::uint8_t GridPlayer::tileAt(glm::vec2 point) const {
    // Written so that NaN lands outside too.
    if (!tiles ||
        !(point.x >= 0.f && point.y >= 0.f && point.x < columns * CellSize && point.y < rows * CellSize))
        return TileEmpty;
    return (*tiles)[static_cast<std::size_t>(point.x / CellSize) +
                    columns * static_cast<std::size_t>(point.y / CellSize)];
}

void GridPlayer::onTileContact(int cellX, int cellY, std::int8_t kind) {
    if (kind == static_cast<std::int8_t>(TileWin))
        won = true;
    else
        EPlayer::onTileContact(cellX, cellY, kind);  // "Spike" takes the health
}
