/*
 * Makes the sprites that stand for entities and lists them with the screen. The caller owns each
 * look, while the lists only borrow it, so a look must leave them before it is gone. hide() takes
 * it off both lists but keeps the sprite alive.
 */
#include "app/play/SpriteLooks.h"

#include "app/GameState.h"
#include "render/GHandler.h"
#include "scene/GSpriteManager.h"
#include "world/EObject.h"

SpriteLook::~SpriteLook() {
    screen.removeElement(this);  // the renderer's list is left by the element's own end
}

void SpriteLook::hide() {
    screen.removeElement(this);
    gHandler.removeElement(this);
}

namespace {

const char* sheetName(LookKind kind) {
    switch (kind) {
        case LookKind::Jane:
            return "Jane";
        case LookKind::Hatman:
            return "Hatman";
        case LookKind::Stink:
            return "Stink";
        case LookKind::Plain:
            break;
    }
    // No sheet name means make() skips the copy and the sprite stays untextured.
    return nullptr;
}

}  // namespace

std::unique_ptr<EntityLook> SpriteLooks::make(LookKind kind) {
    auto look = std::make_unique<SpriteLook>(screen);
    screen.addBorrowedElement(look.get(), layer, true);
    if (const char* name = sheetName(kind)) look->copyScaled(sheet.find(name), 1.f, true);
    return look;
}

void SpriteLooks::beginRemovalBatch() {
    screen.beginRemovalBatch();
    gHandler.beginRemovalBatch();
}

// Closes the batches in the reverse order of their opening, so the renderer's stays nested inside
// the screen's.
void SpriteLooks::endRemovalBatch() {
    gHandler.endRemovalBatch();
    screen.endRemovalBatch();
}

// The cast is unchecked, so it holds only for looks made by SpriteLooks.
GSprite* spriteOf(EObject& object) {
    return static_cast<SpriteLook*>(object.look.get());
}

const GSprite* spriteOf(const EObject& object) {
    return static_cast<const SpriteLook*>(object.look.get());
}
