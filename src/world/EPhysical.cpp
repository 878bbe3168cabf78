#include "world/EPhysical.h"

#include <cmath>

#include "world/LevelGeometry.h"
#include "world/World.h"

bool isSolid(std::uint8_t kind) {
    return kind != TileSpike && kind != TileWin && kind != TileCheckpoint && kind != TileEmpty;
}

std::uint8_t EPhysical::tileAt(glm::vec2 point) const {
    return world ? world->getTileAt(point.x, point.y) : std::uint8_t{TileEmpty};
}

void EPhysical::update(float seconds, const PlayInput&) {
    simulate(seconds);
}

void EPhysical::simulate(float seconds) {
    velocity += glm::vec2(0.f, Gravity) * seconds;
    collide({0.f, -1.f}, false);
    collide({-1.f, 0.f}, false);
    collide({1.f, 0.f}, false);
    collide({0.f, 1.f}, false);
    if (isOnGround()) velocity.x *= 1.f - 2.f * seconds;  // ground friction
    velocity *= 1.f - 0.2f * seconds;                     // air drag
    setPosition(position + velocity * seconds);
}

bool EPhysical::collide(glm::vec2 d, bool probeOnly) {
    const glm::vec2 p = position;
    const glm::vec2 s = size;
    // The middle of the facing side and its two ends, 2 pixels in from the corners.
    const glm::vec2 p1(p.x + d.x * s.x, p.y + d.y * s.y);
    const glm::vec2 along(d.y * (s.x - 2.f), d.x * (s.y - 2.f));
    const glm::vec2 p2 = p1 + along;
    const glm::vec2 p3 = p1 - along;
    const std::uint8_t k1 = tileAt(p1), k2 = tileAt(p2), k3 = tileAt(p3);

    if (isSolid(k1) || isSolid(k2) || isSolid(k3)) {
        // Each rule puts the box's top or left edge on the grid; boxes a whole number of
        // cells high and wide then have the opposite edge on it too.
        if (d.y < 0.f) {
            position.y += TileSize - std::fmod(p.y - s.y, TileSize);
            if (velocity.y < 0.f) velocity.y = 0.f;
        }
        if (d.x < 0.f) {
            position.x += TileSize - std::fmod(p.x - s.x, TileSize);
            if (velocity.x < 0.f) velocity.x = 0.f;
        }
        if (d.y > 0.f) {
            position.y -= std::fmod(p.y - s.y, TileSize);
            if (velocity.y > 0.f) velocity.y = 0.f;
        }
        if (d.x > 0.f) {
            position.x -= std::fmod(p.x - s.x, TileSize);
            if (velocity.x > 0.f) velocity.x = 0.f;
        }
        return true;
    }
    if (probeOnly) return false;

    // The cells under the middle and the ends of the side, 1 pixel in from the corners.
    const glm::vec2 alongCells(d.y * (s.x - 1.f), d.x * (s.y - 1.f));
    const glm::vec2 c2p = p1 + alongCells;
    const glm::vec2 c3p = p1 - alongCells;
    const int c1x = cellOf(p1.x), c1y = cellOf(p1.y);
    const int c2x = cellOf(c2p.x), c2y = cellOf(c2p.y);
    onTileContact(c1x, c1y, static_cast<std::int8_t>(k1));
    if (c2x == c1x && c2y == c1y)
        onTileContact(cellOf(c3p.x), cellOf(c3p.y), static_cast<std::int8_t>(k3));
    else
        onTileContact(c2x, c2y, static_cast<std::int8_t>(k2));
    return false;
}
