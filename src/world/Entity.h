#pragma once

#include <cstdint>

struct PlayInput;

// Type identifiers of the entity tree; the level file stores them.
enum EntityTypeId : int {
    TypeEntity = 1,
    TypeObject = 2,
    TypePhysical = 3,
    TypeProjectile = 4,
    TypePlayer = 5,
    TypeHatman = 6,
    TypeEnemy = 7,
};

// Root of everything that lives in a level. The world owns every entity through its
// `entities` list: it deletes one at the end of an update after finding it on its
// `pendingRemoval` list, or at once through removeNow between updates (the editor).
class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    // seconds: this step's length, already scaled by the playing state's time factor;
    // input: what the player asks of this step (only the player listens).
    virtual void update(float seconds, const PlayInput& input);
    // True for the class's own identifier and for each of its bases'.
    virtual bool isA(int id) const;
    virtual int typeId() const;

    // Set by the world on each entity it is about to delete, so that an entity queued
    // twice is deleted once and the walk list loses it in one pass.
    bool removalMarked = false;
    // The world's name for the entity, given when it joins the walk (World::spawn) and never
    // given to another in that world; an edit names the entities it adds and takes out by it.
    std::uint32_t entityId = 0;
};
