#pragma once

#include "ui/GElement.h"

// A group element that deletes itself after `lifetime` more frames: with lifetime n it is
// drawn n + 1 times. Once it has queued itself the renderer owns it; nobody else may delete it.
class GFade : public GElement {
public:
    GFade() = default;

    // Draws the children (the base's draw), counts down and, below 0, queues itself with
    // gHandler.deleteAtFrameEnd.
    void draw(GHandler& handler) override;

    int lifetime = 0;  // frames left

private:
    bool queued = false;  // queued once only, even if drawn again before the frame ends
};
