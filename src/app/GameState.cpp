#include "app/GameState.h"

#include <algorithm>

#include "app/Game.h"
#include "render/GHandler.h"
#include "ui/GElement.h"

GameState::GameState() : removalBatch(&GElement::stateRemoval) {}

GameState::~GameState() {
    // Take the lists first (an element's destructor may call back into removeElement), and
    // delete an element that sits in several lists only once.
    std::vector<GElement*> owned;
    for (auto& list : layerLists) {
        for (GElement* e : list)
            if (e && std::find(owned.begin(), owned.end(), e) == owned.end()) owned.push_back(e);
        list.clear();
    }
    for (GElement* e : owned) delete e;
}

void GameState::update(Game&) {}

void GameState::enter() {
    active = true;
    for (unsigned i = 0; i < LayerCount; ++i)
        for (GElement* e : layerLists[i]) gHandler.layerElements[i].push_back(e);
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
    if (currentGame) currentGame->unhookedStates.push_back(this);
}

void GameState::addElement(GElement* element, unsigned layer, bool registerNow) {
    if (layer >= LayerCount) return;
    layerLists[layer].push_back(element);
    if (active && registerNow) gHandler.layerElements[layer].push_back(element);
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
