/*
 * Moves one player over a private copy of the tiles and judges the outcome after each step.
 * Construction and restarts both go through restartAt; step then tests death, the flag and the
 * level's edge in that order.
 */
#include "world/GridTrial.h"

#include "world/EProjectile.h"
#include "world/FixedStep.h"
#include "world/LevelGeometry.h"

GridTrial::GridTrial(const std::vector<std::uint8_t>& tiles, std::uint32_t columns, std::uint32_t rows,
                     glm::vec2 start, glm::vec2 halfSize)
    : grid(tiles), startPoint(start) {
    // Pads or cuts the copy to exactly columns x rows, the size GridPlayer requires.
    grid.resize(static_cast<std::size_t>(columns) * rows, TileEmpty);
    body.tiles = &grid;
    body.columns = columns;
    body.rows = rows;
    body.size = halfSize;
    restart();
}

void GridTrial::restartAt(glm::vec2 position, glm::vec2 velocity) {
    body.position = position;
    body.velocity = velocity;
    body.health = 3;
    body.won = false;
}

TrialEnd GridTrial::step(EPlayer::Controls keys) {
    body.move(FixedStep, keys);
    // A spike touched in the step that reaches the flag still kills.
    if (body.health <= 0) return TrialEnd::Dead;
    for (const glm::vec2 cloud : standingClouds)
        if (EProjectile::touches(cloud, body)) return TrialEnd::Dead;
    if (body.won) return TrialEnd::Won;
    if (fallenOut(body.position.y, static_cast<float>(body.rows) * TileSize)) return TrialEnd::Lost;
    return TrialEnd::Playing;
}
