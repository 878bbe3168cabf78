#pragma once

#include <vector>

#include "render/RenderLayer.h"
#include "support/RemovalBatch.h"
#include "ui/GElement.h"

// The elements each render layer draws and lets click, in drawing order, and the elements
// waiting to be deleted at the end of the frame. Holds the registered elements by pointer
// only (their creators own them); owns each element from the moment it is queued for
// deletion until flushDeleteQueue deletes it. Queued elements still there when the renderer
// goes are deleted by its destructor (takeDeleteQueue).
class ElementRegistry {
public:
    // Appends `e` to `layer`'s list; ignores a layer out of range. Not owned; an element is
    // registered at most once per layer.
    void add(GElement* e, int layer);
    // Takes `e` out of every layer's list, or only marks it while a removal batch is open.
    void remove(GElement* e);
    // Between these, remove only marks; the end takes every marked element out of the lists
    // in one pass. Nothing still in a list may be deleted before the end.
    void beginRemovalBatch() { removalBatch.begin(); }
    void endRemovalBatch();

    // Queues `e`, now owned here, for deletion at the end of the frame; once per element.
    void deleteAtFrameEnd(GElement* e);
    // Deletes each queued element once; elements their destructors queue are deleted too.
    void flushDeleteQueue();
    // Hands the queue over, emptying it, for whoever must delete the elements now.
    std::vector<GElement*> takeDeleteQueue();
    const std::vector<GElement*>& deleteQueue() const { return pendingDeletes; }

    std::vector<GElement*>& list(int layer) { return elements[layer]; }
    const std::vector<GElement*>& list(int layer) const { return elements[layer]; }
    // Forgets every registered element and the queued deletions, deleting nothing.
    void clear();

private:
    std::vector<GElement*> elements[RenderLayerCount];                // not owned
    std::vector<GElement*> pendingDeletes;                            // owned once queued
    RemovalBatch<GElement> removalBatch{&GElement::rendererRemoval};  // open while removing many
};
