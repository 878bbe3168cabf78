#include "app/GameState.h"

#include <algorithm>

#include "render/GHandler.h"
#include "ui/GElement.h"

GameState::GameState() : removalBatch(&GElement::stateRemoval) {}

GameState::~GameState() {
    gHandler.removeHook(this);
    // Borrowed elements may be gone already (members of the derived screen): the lists are
    // only forgotten. An owned element's destructor may call back into removeElement.
    for (auto& list : layerLists) list.clear();
    std::vector<std::unique_ptr<GElement>> dying;
    dying.swap(owned);
    dying.clear();
}

void GameState::update(Game&) {}

void GameState::enter() {
    active = true;
    for (unsigned i = 0; i < LayerCount; ++i)
        for (GElement* e : layerLists[i]) gHandler.registerElement(e, static_cast<int>(i));
    gHandler.addKeyHook(this);
    gHandler.addMouseHook(this);
    gHandler.notifyAll(GElement::NotifyLayout);
}

void GameState::exit() {
    active = false;
    // One pass over the renderer's lists for all of them: a crowded level has 100 000 sprites.
    gHandler.beginRemovalBatch();
    for (auto& list : layerLists)
        for (GElement* e : list) gHandler.removeElement(e);
    gHandler.endRemovalBatch();
}

bool GameState::adopt(std::unique_ptr<GElement> element, unsigned layer, bool registerNow) {
    if (layer >= LayerCount) return false;
    addBorrowedElement(element.get(), layer, registerNow);
    owned.push_back(std::move(element));
    return true;
}

void GameState::addBorrowedElement(GElement* element, unsigned layer, bool registerNow) {
    if (layer >= LayerCount) return;
    layerLists[layer].push_back(element);
    if (active && registerNow) gHandler.registerElement(element, static_cast<int>(layer));
}

void GameState::removeElement(GElement* element) {
    if (removalBatch.isOpen()) {
        removalBatch.mark(element);
        return;
    }
    for (auto& list : layerLists) list.erase(std::remove(list.begin(), list.end(), element), list.end());
}

void GameState::endRemovalBatch() {
    if (!removalBatch.end()) return;
    for (auto& list : layerLists) removalBatch.sweep(list);
}
