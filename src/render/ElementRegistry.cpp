/*
 * Keeps a list of element pointers per layer beside a separate queue of pending deletions:
 * queueing an element does not take it out of its layers. Removal edits the lists at once or,
 * inside a batch, marks elements for one sweep.
 */
#include "render/ElementRegistry.h"

#include <algorithm>
#include <cassert>

#include "support/DeleteEachOnce.h"

void ElementRegistry::add(GElement* e, int layer) {
    if (layer < 0 || layer >= RenderLayerCount) return;
    std::vector<GElement*>& layerList = elements[layer];
    // The whole list is searched only while short: a level registers a sprite per entity,
    // and a full search each time would make loading quadratic in debug builds.
    assert((layerList.size() > 4096 || std::find(layerList.begin(), layerList.end(), e) == layerList.end()) &&
           (layerList.empty() || layerList.back() != e) && "an element is registered once per layer");
    layerList.push_back(e);
}

void ElementRegistry::remove(GElement* e) {
    if (removalBatch.isOpen()) {
        removalBatch.mark(e);
        return;
    }
    // The survivors move down in their old order, so drawing order holds; an element in no list
    // changes nothing.
    for (std::vector<GElement*>& layerList : elements)
        layerList.erase(std::remove(layerList.begin(), layerList.end(), e), layerList.end());
}

void ElementRegistry::endRemovalBatch() {
    if (!removalBatch.end()) return;
    for (std::vector<GElement*>& layerList : elements) removalBatch.sweep(layerList);
}

void ElementRegistry::deleteAtFrameEnd(GElement* e) {
    assert(std::find(pendingDeletes.begin(), pendingDeletes.end(), e) == pendingDeletes.end() &&
           "an element is queued for deletion once");
    pendingDeletes.push_back(e);
}

void ElementRegistry::flushDeleteQueue() {
    deleteEachOnce(pendingDeletes);
}

std::vector<GElement*> ElementRegistry::takeDeleteQueue() {
    std::vector<GElement*> queued;
    // The swap empties the member before the caller deletes anything, so an element queued by one
    // of those destructors lands in pendingDeletes, not in the vector being walked.
    queued.swap(pendingDeletes);
    return queued;
}

void ElementRegistry::clear() {
    for (std::vector<GElement*>& layerList : elements) layerList.clear();
    pendingDeletes.clear();
}
