/*
 * Draws its children and hands itself to the renderer for deletion once its countdown falls below
 * zero.
 */
#include "ui/GFade.h"

#include <climits>

#include "render/GHandler.h"

void GFade::draw(GHandler& handler) {
    GElement::draw(handler);
    if (queued) return;
    // Stops at INT_MIN, as a further step would overflow.
    if (lifetime > INT_MIN) --lifetime;
    if (lifetime < 0) {
        queued = true;
        handler.deleteAtFrameEnd(this);
    }
}
