#pragma once

#include <glm/vec2.hpp>
#include <memory>

// The appearance of one entity as the simulation drives it. Whoever shows a world makes
// the looks (EntityLooks); a world nobody shows has no factory and its entities no look,
// so a headless step and a drawn one run the same code on the same numbers: a look is only
// told, never asked, while the world steps.
class EntityLook {
public:
    virtual ~EntityLook() = default;

    // p: the entity's centre in world pixels, already on half pixels.
    virtual void moveTo(glm::vec2 p) = 0;
    // Mirrored left to right: facing left.
    virtual void setFlipped(bool flipped) = 0;
    // 1 opaque, 0.5 while the player is invulnerable.
    virtual void setAlpha(float alpha) = 0;
    // Off the screen for good: the entity is about to be deleted (see EntityLooks).
    virtual void hide() = 0;
    // Width and height as drawn, world pixels: what the editor picks an entity by.
    virtual glm::vec2 size() const = 0;
};

// What an entity looks like, chosen by its class.
enum class LookKind { Plain, Jane, Hatman, Stink };

// Makes the looks of a shown world's entities and takes many off the screen at once. The
// world borrows it (World::looks); it must outlive every look it made.
class EntityLooks {
public:
    virtual ~EntityLooks() = default;

    // A look already on the screen, at (0, 0) until moved.
    virtual std::unique_ptr<EntityLook> make(LookKind kind) = 0;
    // Around hiding or deleting many looks at once (a level load queues every entity), so
    // the lists that hold them are swept once instead of once per look. A look hidden in
    // one batch may be deleted in the next; none may be deleted in the batch that hid it.
    virtual void beginRemovalBatch() = 0;
    virtual void endRemovalBatch() = 0;
};
