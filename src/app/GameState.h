#pragma once

#include <memory>
#include <vector>

#include "support/RemovalBatch.h"
#include "ui/ButtonHook.h"
#include "ui/GElement.h"
#include "ui/InputHook.h"

class Game;

// Base of every screen. A state draws the elements in its five layer lists while it is
// active. Some it owns (added with addOwnedElement, deleted with the state); the others are
// borrowed (addBorrowedElement): whoever added them keeps them alive while listed and
// deletes them. The state's input hook is removed with the state.
class GameState : public virtual InputHook, public virtual ButtonHook {
public:
    static constexpr unsigned LayerCount = 5;

    GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;
    // Unhooks the state and deletes the elements it owns; borrowed ones are left alone.
    ~GameState() override;

    virtual void update(Game& game);
    // The playing pad's events (GameEvents): a button pressed, a direction newly pushed on
    // the stick or the d-pad (dx, dy each -1, 0 or 1; y down), a pad plugged in or out.
    // Nothing by default.
    virtual void onPadButton(int button) { (void)button; }
    virtual void onPadDirection(int dx, int dy) {
        (void)dx;
        (void)dy;
    }
    virtual void onPadConnection(bool connected) { (void)connected; }
    // Registers the elements and the hook with the renderer, then lays everything out.
    virtual void enter();
    // Unregisters the elements; Game::setState has the hook removed at the next update.
    virtual void exit();
    // True while every key press is an answer to the screen (the rebinding prompt), so no
    // key keeps a meaning of its own there.
    virtual bool takesEveryKey() const { return false; }
    // The process is about to end (the window closed, a quit, the end of play): keep what
    // must not be lost. Called once, by the entry point, on the current screen. Nothing by
    // default.
    virtual void beforeEnding() {}

    // Takes the element over and lists it in `layer`; registerNow: also draw it from the
    // next frame when active. Returns the element, or null (having deleted it) for a layer
    // above 4.
    template <typename T>
    T* addOwnedElement(std::unique_ptr<T> element, unsigned layer, bool registerNow) {
        T* raw = element.get();
        return adopt(std::move(element), layer, registerNow) ? raw : nullptr;
    }
    // Lists an element the caller keeps alive; a layer above 4 is ignored.
    void addBorrowedElement(GElement* element, unsigned layer, bool registerNow);
    // Takes every occurrence out of the lists; the caller unregisters it. An owned element
    // stays owned, and is deleted with the state.
    void removeElement(GElement* element);
    // Between these, removeElement only marks the element; the end takes every marked one
    // out of the layer lists in one pass. For removing many elements at once; nothing still
    // in a layer list may be deleted before the end.
    void beginRemovalBatch() { removalBatch.begin(); }
    void endRemovalBatch();

    std::vector<GElement*> layerLists[LayerCount];  // drawing order; owned and borrowed
    bool active = false;

private:
    bool adopt(std::unique_ptr<GElement> element, unsigned layer, bool registerNow);

    std::vector<std::unique_ptr<GElement>> owned;
    RemovalBatch<GElement> removalBatch;  // elements removed while a batch is open
};
