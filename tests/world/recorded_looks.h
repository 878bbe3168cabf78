#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "world/EObject.h"
#include "world/EntityLook.h"

// A look that keeps what the world told it last, so tests of the simulation alone can see
// what a screen would show.
class RecordedLook : public EntityLook {
public:
    explicit RecordedLook(LookKind madeAs) : kind(madeAs) {}
    void moveTo(glm::vec2 p) override { position = p; }
    void setFlipped(bool mirrored) override { flipped = mirrored; }
    void setAlpha(float a) override { alpha = a; }
    void hide() override { hidden = true; }
    glm::vec2 size() const override { return {0.f, 0.f}; }

    LookKind kind;
    glm::vec2 position{0.f, 0.f};
    bool flipped = false;
    float alpha = 1.f;
    bool hidden = false;
};

class RecordedLooks : public EntityLooks {
public:
    std::unique_ptr<EntityLook> make(LookKind kind) override { return std::make_unique<RecordedLook>(kind); }
    void beginRemovalBatch() override {}
    void endRemovalBatch() override {}
};

// The look of an entity of a world that borrows RecordedLooks.
inline const RecordedLook& lookOf(const EObject& object) {
    return static_cast<const RecordedLook&>(*object.look);
}
