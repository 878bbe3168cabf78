#include "world/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "world/CameraFollow.h"
#include "world/EObject.h"
#include "world/EPlayer.h"

World::World() {
    tileMap.resize(LevelColumns, LevelRows);
    std::fill(tileMap.tiles.begin(), tileMap.tiles.end(), std::uint8_t{TileEmpty});
    events.reserve(64);  // far more than one step reports
}

World::~World() {
    deleteEntities();
}

std::uint8_t World::getTileAt(float x, float y) const {
    // Written so that NaN lands outside too.
    if (!(x >= 0.f && y >= 0.f && x < tileMap.columns * TileSize && y < tileMap.rows * TileSize))
        return TileEmpty;
    return tileMap.getTile(static_cast<int>(x / TileSize), static_cast<int>(y / TileSize));
}

void World::setTileAt(float x, float y, int kind) {
    if (!(x >= 0.f && y >= 0.f && x < tileMap.columns * TileSize && y < tileMap.rows * TileSize)) return;
    tileMap.setTile(static_cast<int>(x / TileSize), static_cast<int>(y / TileSize),
                    static_cast<std::uint8_t>(kind));
}

void World::spawn(Entity* entity) {
    assert(entity);
    entities.push_back(entity);
}

void World::retire(Entity* entity) {
    assert(entity);
    pendingRemoval.push_back(entity);
}

void World::insertEntity(std::size_t index, Entity* entity) {
    assert(entity && !walking);
    entities.insert(entities.begin() + static_cast<std::ptrdiff_t>(std::min(index, entities.size())), entity);
}

void World::removeNow(Entity* entity) {
    assert(!walking);
    if (!entity || entity == player) return;
    const auto it = std::find(entities.begin(), entities.end(), entity);
    if (it == entities.end()) return;
    entities.erase(it);
    // A removal already queued must not delete it a second time.
    pendingRemoval.erase(std::remove(pendingRemoval.begin(), pendingRemoval.end(), entity),
                         pendingRemoval.end());
    delete entity;
}

void World::movePlayer(glm::vec2 p) {
    if (player) player->setPosition(p);
}

void World::updateEntities(float seconds, const PlayInput& input) {
    walking = true;
    // By index: entities spawned during the walk (new projectiles) are reached too.
    for (std::size_t i = 0; i < entities.size(); ++i) entities[i]->update(seconds, input);
    walking = false;
}

void World::endUpdate() {
    flushPendingRemoval();
}

void World::advance(float seconds, const PlayInput& input) {
    updateEntities(seconds, input);
    endUpdate();
}

void World::touchCheckpoint(glm::ivec2 cell, glm::vec2 where) {
    lastCheckpoint = cell;
    if (std::find(raisedCheckpoints.begin(), raisedCheckpoints.end(), cell) != raisedCheckpoints.end())
        return;
    raisedCheckpoints.push_back(cell);
    report(WorldEvent::Kind::Checkpoint, where);
}

void World::resetCheckpoints() {
    lastCheckpoint.reset();
    raisedCheckpoints.clear();
}

void World::restCameraOnPlayer() {
    if (!player) return;
    const CameraFollow resting = restingOn(player->position, WorldView, LevelSize);
    camera = resting.corner;
    cameraLead = resting.lead;
}

void World::flushPendingRemoval() {
    if (pendingRemoval.empty()) return;
    // Taken first: a destructor may queue more, for the next update.
    std::vector<Entity*> doomed;
    doomed.swap(pendingRemoval);

    // A level load queues every entity at once, so nothing here may cost a pass over a list
    // per entity. Each entity once, by a mark on itself (every marked entity is deleted
    // below); the looks leave the screen in one batch, while all of them live.
    if (looks) looks->beginRemovalBatch();
    std::size_t distinct = 0;
    for (Entity* entity : doomed) {
        if (!entity || entity->removalMarked) continue;
        entity->removalMarked = true;
        doomed[distinct++] = entity;
        if (entity->isA(TypeObject))
            if (EntityLook* look = static_cast<EObject*>(entity)->look.get()) look->hide();
    }
    doomed.resize(distinct);
    if (looks) looks->endRemovalBatch();

    // Out of the walk, all of them, so no entity is looked at after its deletion.
    entities.erase(std::remove_if(entities.begin(), entities.end(),
                                  [](const Entity* entity) { return entity->removalMarked; }),
                   entities.end());
    if (player && player->removalMarked) player = nullptr;

    // Each look's own removal, with its entity, then only marks it.
    if (looks) looks->beginRemovalBatch();
    for (Entity* entity : doomed) delete entity;
    if (looks) looks->endRemovalBatch();
    // An entity queued by a destructor is not expected: nothing does that today.
    assert(pendingRemoval.empty());

    // Steady-state frames queue and flush without allocating.
    if (pendingRemoval.empty()) {
        doomed.clear();
        pendingRemoval.swap(doomed);
    }
}

void World::deleteEntities() {
    // Every entity once, whichever lists hold it.
    pendingRemoval.insert(pendingRemoval.end(), entities.begin(), entities.end());
    flushPendingRemoval();
    entities.clear();
    player = nullptr;
}
