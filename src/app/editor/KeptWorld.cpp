/*
 * Copies the parts of a world that play can change and later builds them up again from the copy.
 * Entities are kept as level records with their index and motion, so restoring makes new objects,
 * and pointers to the old ones do not survive it. The player object stays: her fields are
 * overwritten in place. keep() has to run before restore(), as an empty copy would strip the world
 * of its other entities.
 */
#include "app/editor/KeptWorld.h"

#include "app/level/LevelStore.h"
#include "world/EHatman.h"
#include "world/EPlayer.h"
#include "world/EProjectile.h"
#include "world/World.h"

namespace {

// The motion of the entities the level file makes; the record keeps only type and place.
glm::vec2* velocityOf(Entity& entity) {
    if (auto* physical = dynamic_cast<EPhysical*>(&entity)) return &physical->velocity;
    if (auto* projectile = dynamic_cast<EProjectile*>(&entity)) return &projectile->velocity;
    return nullptr;
}

}  // namespace

void KeptWorld::keep(World& world) {
    world.flushPendingRemoval();  // so indices name only live entities
    entities.clear();
    for (std::size_t i = 0; i < world.entities.size(); ++i) {
        Entity& entity = *world.entities[i];
        const auto record = levelRecordOf(entity);
        // An entity without a level record is not kept, but it still counts in the indices of
        // those after it.
        if (!record) continue;
        KeptEntity kept;
        kept.index = i;
        kept.record = *record;
        if (const glm::vec2* velocity = velocityOf(entity)) kept.velocity = *velocity;
        if (const auto* hatman = dynamic_cast<const EHatman*>(&entity)) kept.fireTimer = hatman->fireTimer;
        entities.push_back(kept);
    }
    hadPlayer = world.player != nullptr;
    if (const EPlayer* p = world.player)
        player = {p->position, p->velocity,  p->health,         p->fallTop,
                  p->airborne, p->hurtTimer, p->killedBySpikes, p->facingLeft};
    camera = world.camera;
    cameraLead = world.cameraLead;
    lastCheckpoint = world.lastCheckpoint;
    raisedCheckpoints = world.raisedCheckpoints;
}

void KeptWorld::restore(World& world) const {
    world.quitRequested = false;
    world.flushPendingRemoval();

    // Gathered first, because removeNow() changes the list this loop walks.
    std::vector<Entity*> others;
    for (Entity* entity : world.entities)
        if (entity != world.player) others.push_back(entity);
    for (Entity* entity : others) world.removeNow(entity);
    for (const KeptEntity& kept : entities) {
        EObject* made = makeLevelEntity(world, kept.record);  // owned by the world once inserted
        if (!made) continue;
        if (glm::vec2* velocity = velocityOf(*made)) *velocity = kept.velocity;
        if (auto* hatman = dynamic_cast<EHatman*>(made)) hatman->fireTimer = kept.fireTimer;
        // Kept order is ascending, so each index fits when its turn comes. With the player at 1
        // and others kept at 0 and 2, the first insertion pushes her from 0 to 1 and the second
        // lands behind her.
        world.insertEntity(kept.index, made);
    }

    if (EPlayer* p = world.player; p && hadPlayer) {
        p->setPosition(player.position);
        p->velocity = player.velocity;
        p->health = player.health;
        p->fallTop = player.fallTop;
        p->airborne = player.airborne;
        p->hurtTimer = player.hurtTimer;
        p->killedBySpikes = player.killedBySpikes;
        p->facingLeft = player.facingLeft;
        // The look is derived from the state just put back: half transparent while hurtTimer runs.
        if (p->look) {
            p->look->setAlpha(p->hurtTimer > 0.f ? 0.5f : 1.f);
            p->look->setFlipped(p->facingLeft);
        }
    }
    world.camera = camera;
    world.cameraLead = cameraLead;
    world.lastCheckpoint = lastCheckpoint;
    world.raisedCheckpoints = raisedCheckpoints;
}
