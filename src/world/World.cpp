#include "world/World.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "render/GHandler.h"
#include "support/DeleteEachOnce.h"
#include "world/EPlayer.h"

World::World() {
    tileMap.resize(LevelColumns, LevelRows);
    std::fill(tileMap.tiles.begin(), tileMap.tiles.end(), std::uint8_t{TileEmpty});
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

void World::updateEntities(float seconds) {
    // By index: entities spawned during the walk (new projectiles) are reached too.
    for (std::size_t i = 0; i < entities.size(); ++i) entities[i]->update(seconds);
}

void World::showSprite(GSprite&) {}

void World::hideSprite(GSprite&) {}

void World::flushPendingRemoval() {
    if (pendingRemoval.empty()) return;
    // Out of the walk first, all of them, so no entity is looked at after its deletion. A
    // level load queues every entity at once: one pass over each list, not one per entity.
    const std::unordered_set<const Entity*> doomed(pendingRemoval.begin(), pendingRemoval.end());
    entities.erase(std::remove_if(entities.begin(), entities.end(),
                                  [&](Entity* entity) { return doomed.count(entity) != 0; }),
                   entities.end());
    if (doomed.count(player) != 0) player = nullptr;
    // Each deleted entity takes its sprite out of this state's and the renderer's lists.
    beginRemovalBatch();
    gHandler.beginRemovalBatch();
    deleteEachOnce(pendingRemoval);
    gHandler.endRemovalBatch();
    endRemovalBatch();
    // An entity queued by a destructor would be deleted while still in the walk.
    assert(pendingRemoval.empty());
}

void World::deleteEntities() {
    // Every entity once, whichever lists hold it.
    std::vector<Entity*> owned = entities;
    owned.insert(owned.end(), pendingRemoval.begin(), pendingRemoval.end());
    std::sort(owned.begin(), owned.end());
    owned.erase(std::unique(owned.begin(), owned.end()), owned.end());
    entities.clear();
    pendingRemoval.clear();
    player = nullptr;
    beginRemovalBatch();
    gHandler.beginRemovalBatch();
    for (Entity* entity : owned) delete entity;
    gHandler.endRemovalBatch();
    endRemovalBatch();
}
