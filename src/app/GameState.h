#pragma once

#include <vector>

#include "support/RemovalBatch.h"
#include "ui/ButtonHook.h"
#include "ui/InputHook.h"

class Game;
class GElement;

// Base of every screen. A state owns the elements in its five layer lists and deletes
// them with itself; the renderer only holds them while the state is active.
class GameState : public virtual InputHook, public virtual ButtonHook {
public:
    static constexpr unsigned LayerCount = 5;

    GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;
    // Deletes every element still in the layer lists.
    ~GameState() override;

    virtual void update(Game& game);
    // Registers the elements and the hook with the renderer, then lays everything out.
    virtual void enter();
    // Unregisters the elements; the hook's removal is deferred to the next Game::update.
    virtual void exit();

    // A layer above 4 is ignored. registerNow: also draw it from the next frame when active.
    void addElement(GElement* element, unsigned layer, bool registerNow);
    // Takes every occurrence out of the lists; the caller unregisters or destroys it.
    void removeElement(GElement* element);
    // Between these, removeElement only marks the element; the end takes every marked one
    // out of the layer lists in one pass. For removing many elements at once; nothing still
    // in a layer list may be deleted before the end.
    void beginRemovalBatch() { removalBatch.begin(); }
    void endRemovalBatch();

    std::vector<GElement*> layerLists[LayerCount];
    bool active = false;

private:
    RemovalBatch<GElement> removalBatch;  // open while removing many
};
