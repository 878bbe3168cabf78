/*
 * Puts the shared gHandler back by calling resetState first, then setting the texture, colour,
 * cursor and layout values.
 */
#include "renderer_reset.h"

#include "render/GHandler.h"

void resetRenderer() {
    gHandler.resetState();
    gHandler.setTexCoord(-1.f, -1.f, -1.f);
    gHandler.setDrawColor(1.f, 1.f, 1.f, 1.f);
    gHandler.markTextureSlotBound(0);
    gHandler.setMousePosition(-100, -100);
    gHandler.width = 800.f;
    gHandler.height = 640.f;
}
