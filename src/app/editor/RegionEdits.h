#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>

#include "app/editor/CellRect.h"
#include "app/editor/EditStep.h"
#include "app/level/LevelRegion.h"

class World;

// The rectangle with the two cells as opposite corners (both included, either order), cut
// to the level; empty when it lies wholly outside.
CellRect cellsBetween(glm::ivec2 a, glm::ivec2 b);

// The world's tiles in the cells (which lie in the level) and the Hatmen and stink clouds
// whose centres lie on them, in walk order; never the player.
LevelRegion copyRegion(const World& world, CellRect cells);

// What putting a region into the world changes, and what of it fell outside the level.
struct RegionPlacement {
    EditStep step;
    int cellsOutside = 0;
    int entitiesOutside = 0;
};

// Gives the id of each entity an edit adds (World::newEntityId).
using NewEntityId = std::function<std::uint32_t()>;

// The edit that takes the Hatmen and stink clouds on `cleared` out of the world, then lays the
// region's tiles with its top-left cell at `corner` and adds its entities, each under a new id.
// Only what falls inside the level is placed. A cut clears the selection and lays an empty
// region; a flip clears the selection and lays its mirror image. Indices are those of the
// world as it is: nothing may be queued for removal.
RegionPlacement placeRegion(const World& world, const LevelRegion& region, glm::ivec2 corner,
                            const NewEntityId& newId, CellRect cleared = {});
