#include "world/EProjectile.h"

#include "world/EPlayer.h"
#include "world/LevelGeometry.h"
#include "world/World.h"

EProjectile::EProjectile(World* owner) : EObject(owner, LookKind::Stink) {}

void EProjectile::update(float seconds, const PlayInput&) {
    position += velocity * seconds;
    EPlayer* player = world ? world->player : nullptr;
    // It goes on the first touch even when the player is invulnerable and nothing happens.
    if (player && touches(position, *player)) {
        player->hurt();
        world->retire(this);
    } else if (world && leftForGood()) {
        // Nothing brings it back: without this the entity list would grow for as long as
        // play lasts, and every save would carry the strays.
        world->retire(this);
    }
    setPosition(position);
}

bool EProjectile::touches(glm::vec2 cloud, const EPlayer& player) {
    const glm::vec2 low = player.position - player.size, high = player.position + player.size;
    return cloud.x + Extent.left < high.x && cloud.x + Extent.right > low.x &&
           cloud.y + Extent.top < high.y && cloud.y + Extent.bottom > low.y;
}

bool EProjectile::leftForGood() const {
    // Beyond the level by more than a screen on a side and not flying back towards it.
    return (position.x < -ViewMargin.x && velocity.x <= 0.f) ||
           (position.x > LevelWidth + ViewMargin.x && velocity.x >= 0.f) ||
           (position.y < -ViewMargin.y && velocity.y <= 0.f) ||
           (position.y > LevelHeight + ViewMargin.y && velocity.y >= 0.f);
}
