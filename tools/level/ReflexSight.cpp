/*
 * Models what a player has had time to notice on screen. Each look() turns earlier sightings whose
 * delay has run out into known cells, then queues cells and enemies newly inside the view.
 * hazards() and the kind queries read that state, so look() must run first in a step: it also
 * drops pointers to entities that have left the world, which hazards() would otherwise follow.
 */
#include "ReflexSight.h"

#include <algorithm>

#include "ReflexDice.h"
#include "world/EHatman.h"
#include "world/EPlayer.h"
#include "world/EProjectile.h"
#include "world/LevelGeometry.h"
#include "world/World.h"

namespace {

bool inView(glm::vec2 p, glm::vec2 corner) {
    return p.x >= corner.x && p.y >= corner.y && p.x < corner.x + WorldView.x && p.y < corner.y + WorldView.y;
}

}  // namespace

// Keeps a reference to the world's tiles, so the world has to outlive this object.
ReflexSight::ReflexSight(const World& world)
    : columns(world.tileMap.columns),
      rows(world.tileMap.rows),
      tiles(world.tileMap.tiles),
      known(world.tileMap.tiles.size(), Unknown),
      seen(world.tileMap.tiles.size(), false) {}

bool ReflexSight::look(const World& world, int step, ReflexDice& dice, int fastestMs, int slowestMs) {
    now = step;
    bool news = false;
    // What she noticed by now becomes known; the rest waits.
    std::size_t waiting = 0;
    // Compacts in place: waiting never passes the read position, so with due steps 5, 7, 5 at step
    // 5 the 7 moves to slot 0 and the resize leaves one entry.
    for (const Pending& p : pending) {
        if (p.at <= step) {
            known[p.cell] = tiles[p.cell];
            news = true;
        } else {
            pending[waiting++] = p;
        }
    }
    pending.resize(waiting);

    viewCorner = world.shownCamera();
    const int x0 = std::max(cellOf(viewCorner.x), 0);
    const int y0 = std::max(cellOf(viewCorner.y), 0);
    // The half pixel keeps a view that ends exactly on a cell border from taking in the next cell.
    const int x1 = std::min(cellOf(viewCorner.x + WorldView.x - 0.5f), static_cast<int>(columns) - 1);
    const int y1 = std::min(cellOf(viewCorner.y + WorldView.y - 0.5f), static_cast<int>(rows) - 1);
    int cellsAt = -1;  // when what appears now is noticed; drawn once something does
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const std::size_t cell = static_cast<std::size_t>(x) + columns * static_cast<std::size_t>(y);
            if (seen[cell]) continue;
            seen[cell] = true;
            if (cellsAt < 0) cellsAt = step + dice.reactionSteps(fastestMs, slowestMs);
            pending.push_back({cell, cellsAt});
        }

    // Forgets what has left the world (a stomped Hatman, a cloud gone), then notices newcomers.
    const auto gone = [&](const Noticed& n) {
        // Compares pointers only, so an entity already gone is never dereferenced.
        return std::find(world.entities.begin(), world.entities.end(), n.entity) == world.entities.end();
    };
    entities.erase(std::remove_if(entities.begin(), entities.end(), gone), entities.end());
    int entitiesAt = -1;
    for (const Entity* entity : world.entities) {
        if (entity == world.player || !(entity->isA(TypeHatman) || entity->isA(TypeProjectile))) continue;
        const auto noted = std::find_if(entities.begin(), entities.end(),
                                        [&](const Noticed& n) { return n.entity == entity; });
        if (noted != entities.end()) {
            // Equality reports each entity once, on its due step, so a skipped step would lose
            // that news; cells use <= and would only report late.
            news = news || noted->at == step;
            continue;
        }
        if (!inView(static_cast<const EObject*>(entity)->position, viewCorner)) continue;
        if (entitiesAt < 0) entitiesAt = step + dice.reactionSteps(fastestMs, slowestMs);
        entities.push_back({entity, entitiesAt});
    }
    return news;
}

std::vector<SeenHazard> ReflexSight::hazards() const {
    std::vector<SeenHazard> out;
    for (const Noticed& n : entities) {
        if (n.at > now) continue;
        const auto* object = static_cast<const EObject*>(n.entity);
        if (n.entity->isA(TypeProjectile)) {
            // A cloud out of view stays in the list, so it is reported again without a new delay
            // if it returns.
            if (!inView(object->position, viewCorner)) continue;
            out.push_back({object->position, static_cast<const EProjectile*>(n.entity)->velocity, false});
        } else {
            out.push_back({object->position, {0.f, 0.f}, true});
        }
    }
    return out;
}
