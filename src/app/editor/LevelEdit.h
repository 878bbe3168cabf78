#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "app/editor/EditStep.h"

class TileGrid;
class World;

// The one way the edited level changes: a step applied forwards or backwards (EditStep), or
// one tile of a stroke still being painted. Everyone else reads the level through world().
// Removals play queued are carried out first, so that the walk holds only live entities.
class LevelEdit {
public:
    explicit LevelEdit(World& world) : edited(world) {}

    void apply(const EditStep& step, bool forward);
    // Lays one tile of an open stroke at once, so the designer sees it; the stroke's step
    // records it (EditSession).
    void setTile(std::uint32_t cell, std::uint8_t kind);
    // Jane moved at once while she is dragged; the drag's step records it (EditSession).
    void movePlayer(glm::vec2 to);
    // An id for an entity a step is going to add (World::newEntityId).
    std::uint32_t newEntityId();

    const World& world() const { return edited; }
    const TileGrid& tiles() const;

private:
    void add(const EntityChange& change);
    void take(const EntityChange& change);

    World& edited;
};
