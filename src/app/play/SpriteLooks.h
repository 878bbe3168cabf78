#pragma once

#include <memory>

#include "scene/GSprite.h"
#include "world/EntityLook.h"

class EObject;
class GameState;
class GSpriteManager;

// An entity's look as a sprite listed in a screen's layer (and, while the screen is
// active, in the renderer's). Leaves both lists with its destruction.
class SpriteLook : public GSprite, public EntityLook {
public:
    // `shownOn` lists the sprite and must outlive it.
    explicit SpriteLook(GameState& shownOn) : screen(shownOn) {}
    ~SpriteLook() override;

    void moveTo(glm::vec2 p) override { position = {p.x, p.y, 0.f}; }
    void setFlipped(bool mirrored) override { flipped = mirrored; }
    void setAlpha(float alpha) override { setColour(1.f, 1.f, 1.f, alpha); }
    void hide() override;
    glm::vec2 size() const override { return {width, height}; }

private:
    GameState& screen;
};

// The looks of a shown world: sprites cut from `sprites` ("Jane", "Hatman", "Stink";
// untextured and 0 x 0 for a plain entity or a name the sheets lack), centred on the
// entity, appended to `layer` of the screen in creation order.
class SpriteLooks : public EntityLooks {
public:
    // Both are borrowed and must outlive every look made.
    SpriteLooks(GameState& shownOn, const GSpriteManager& sprites, unsigned inLayer)
        : screen(shownOn), sheet(sprites), layer(inLayer) {}

    std::unique_ptr<EntityLook> make(LookKind kind) override;
    // The screen's batch and the renderer's together.
    void beginRemovalBatch() override;
    void endRemovalBatch() override;

private:
    GameState& screen;
    const GSpriteManager& sheet;
    unsigned layer;
};

// The sprite an entity is drawn with, for an entity of a world that borrows SpriteLooks
// (every look there is a SpriteLook); null for an entity without a look.
GSprite* spriteOf(EObject& object);
const GSprite* spriteOf(const EObject& object);
