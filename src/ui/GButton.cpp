#include "ui/GButton.h"

#include "render/GHandler.h"
#include "ui/ButtonHook.h"

void GButton::draw(GHandler& handler) {
    gHandler.setDrawColor(colour.r, colour.g, colour.b, colour.a);
    drawQuad();
    drawVisibleChildren(handler, false, true);
}

void GButton::drawShape(GHandler& handler) {
    drawQuad();
    drawVisibleChildren(handler, true, false);
}

void GButton::onClick(GHandler&, bool right, bool pressed) {
    if (pressed && !right && hook) hook->onButton(buttonId, this);
}
