#include "world/EProjectile.h"

#include <cmath>

#include "app/GamePlaying.h"
#include "world/EPlayer.h"

EProjectile::EProjectile() {
    if (currentPlaying) sprite.copyScaled(currentPlaying->sprites.find("Stink"), 1.f, true);
}

void EProjectile::update(float seconds) {
    position += velocity * seconds;
    EPlayer* player = currentPlaying ? currentPlaying->player : nullptr;
    // The projectile is a point against the player's box widened by 2 pixels each side.
    // It goes on the first touch even when the player is invulnerable and nothing happens.
    if (player && std::fabs(player->position.x - position.x) < player->size.x + 2.f &&
        std::fabs(player->position.y - position.y) < player->size.y + 2.f) {
        player->hurt();
        currentPlaying->pendingRemoval.push_back(this);
    } else if (currentPlaying && leftForGood()) {
        // Nothing brings it back: without this the entity list would grow for as long as
        // play lasts, and every save would carry the strays.
        currentPlaying->pendingRemoval.push_back(this);
    }
    setPosition(position);
}

bool EProjectile::leftForGood() const {
    constexpr float Width = GamePlaying::LevelColumns * GamePlaying::TileSize;
    constexpr float Height = GamePlaying::LevelRows * GamePlaying::TileSize;
    // Beyond the level by more than a screen on a side and not flying back towards it.
    return (position.x < -ViewMargin.x && velocity.x <= 0.f) ||
           (position.x > Width + ViewMargin.x && velocity.x >= 0.f) ||
           (position.y < -ViewMargin.y && velocity.y <= 0.f) ||
           (position.y > Height + ViewMargin.y && velocity.y >= 0.f);
}
