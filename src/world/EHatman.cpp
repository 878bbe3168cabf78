#include "world/EHatman.h"

#include <cmath>

#include "world/EPlayer.h"
#include "world/EProjectile.h"
#include "world/World.h"

EHatman::EHatman(World* owner) : EEnemy(owner, LookKind::Hatman) {
    size = CharacterHalfSize;
}

void EHatman::update(float seconds, const PlayInput& input) {
    EPhysical::update(seconds, input);
    EPlayer* player = world ? world->player : nullptr;
    if (!player) return;

    // Level with the player counts as facing left.
    const bool facingLeft = position.x >= player->position.x;
    if (look) look->setFlipped(facingLeft);

    fireTimer -= seconds;
    if (fireTimer <= 0.f) {
        fireTimer = FireInterval;
        // Spawned now, so it is updated later in this same pass.
        EProjectile* stink = new EProjectile(world);
        world->spawn(stink);
        world->report(WorldEvent::Kind::Throw, position);
        stink->setPosition(position + glm::vec2(facingLeft ? -5.f : 5.f, -11.f));
        stink->velocity.x = facingLeft ? -ProjectileSpeed : ProjectileSpeed;
    }

    const glm::vec2 d = player->position - position;
    if (std::fabs(d.x) > size.x + player->size.x) return;
    // Height of the player's bottom edge above (negative) or below this box's centre.
    const float feet = d.y + player->size.y;
    if (feet <= -16.f) return;
    if (feet < -6.f) {
        world->retire(this);  // landed on the hat
        world->report(WorldEvent::Kind::Stomp, position);
    } else {
        player->hurt();
    }
}
