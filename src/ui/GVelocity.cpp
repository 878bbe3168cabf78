/*
 * Advances its position once per draw, so speed follows the frame rate.
 */
#include "ui/GVelocity.h"

void GVelocity::draw(GHandler& handler) {
    position += velocity;
    GElement::draw(handler);
}
