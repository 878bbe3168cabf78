/*
 * Draws a button as its quad plus visible children, and passes left presses to the hook if there
 * is one.
 */
#include "ui/GButton.h"

#include "render/GHandler.h"
#include "ui/ButtonHook.h"

void GButton::draw(GHandler& handler) {
    handler.setDrawColor(colour.r, colour.g, colour.b, colour.a);
    // Calling drawShape here would emit the children's shapes as well, before they are drawn
    // properly below.
    drawQuad(handler);
    drawVisibleChildren(handler, false, true);
}

void GButton::drawShape(GHandler& handler) {
    drawQuad(handler);
    // Without z: the children's shapes are shifted by the button's x and y only.
    drawVisibleChildren(handler, true, false);
}

void GButton::onClick(GHandler&, bool right, bool pressed) {
    if (pressed && !right && hook) hook->onButton(buttonId, this);
}
