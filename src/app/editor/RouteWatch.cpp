#include "app/editor/RouteWatch.h"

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

void RouteWatch::start(World& world, const Replay& route) {
    stop(world);
    world.flushPendingRemoval();  // so indices name only live entities
    entities.clear();
    for (std::size_t i = 0; i < world.entities.size(); ++i) {
        Entity& entity = *world.entities[i];
        const auto record = levelRecordOf(entity);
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

    replay = route;
    cursor = ReplayCursor(replay);
    lastEnd = ReplayEnd::Kind::Quit;
    watching = true;
}

bool RouteWatch::step(World& world) {
    if (!watching) return false;
    PlayInput input;
    if (!cursor.next(input)) {
        stop(world);
        return false;
    }
    world.advance(static_cast<float>(replay.stepMicroseconds) / 1e6f, input);
    if (!world.quitRequested) return true;
    // Only a win or a death asks during a step.
    lastEnd = world.player && world.player->health > 0 ? ReplayEnd::Kind::Won : ReplayEnd::Kind::Died;
    const ReplayEnd::Kind ended = lastEnd;
    stop(world);
    lastEnd = ended;
    return false;
}

void RouteWatch::stop(World& world) {
    if (!watching) return;
    watching = false;
    lastEnd = ReplayEnd::Kind::Quit;
    world.quitRequested = false;
    world.flushPendingRemoval();

    // Whatever play made, moved or removed goes; the kept entities come back at their places.
    std::vector<Entity*> others;
    for (Entity* entity : world.entities)
        if (entity != world.player) others.push_back(entity);
    for (Entity* entity : others) world.removeNow(entity);
    for (const KeptEntity& kept : entities) {
        EObject* made = makeLevelEntity(world, kept.record);  // owned by the world once inserted
        if (!made) continue;
        if (glm::vec2* velocity = velocityOf(*made)) *velocity = kept.velocity;
        if (auto* hatman = dynamic_cast<EHatman*>(made)) hatman->fireTimer = kept.fireTimer;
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
        if (p->look) {
            p->look->setAlpha(p->hurtTimer > 0.f ? 0.5f : 1.f);
            p->look->setFlipped(p->facingLeft);
        }
    }
    world.camera = camera;
    world.cameraLead = cameraLead;
}

float RouteWatch::secondsPlayed() const {
    return static_cast<float>(cursor.stepsPlayed()) * static_cast<float>(replay.stepMicroseconds) / 1e6f;
}
