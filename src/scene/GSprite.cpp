/*
 * Emits a rectangle to the renderer as two triangles, textured or plain, then draws its visible
 * children. draw sets the colour and calls drawShape, which places the rectangle by its origin and
 * undoes that placement, so that the children can be placed from position itself. Placement
 * accumulates in the handler, so each translate and rotate is paired with its opposite. The copy
 * constructor and copyScaled both build on copyFrom.
 */
#include "scene/GSprite.h"

#include <utility>

#include "render/GHandler.h"

GSprite::GSprite() {
    width = 0.f;
    height = 0.f;
}

// The base is built fresh rather than copied, so position and children start at GElement's
// defaults.
GSprite::GSprite(const GSprite& other) : GElement() {
    width = 0.f;
    height = 0.f;
    copyFrom(other);
}

void GSprite::copyFrom(const GSprite& other) {
    width = other.width;
    height = other.height;
    origin = other.origin;
    flipped = other.flipped;
    turn = other.turn;
    texSlot = other.texSlot;
    uvMin = other.uvMin;
    uvMax = other.uvMax;
}

void GSprite::drawShape(GHandler& handler) {
    const float left = position.x - origin.x;
    const float top = position.y - origin.y;
    handler.translate(left, top, position.z);
    handler.rotate(rotation);
    handler.setPivot(origin.x, origin.y);

    const float w = width;
    const float h = height;
    // Two counter-clockwise triangles; z = -1 keeps sprites in front of the layer's far plane.
    if (!GHandler::validSlot(texSlot)) {
        handler.setTexCoord(-1.f, -1.f);
        handler.addVertex(w, 0.f, -1.f);
        handler.addVertex(0.f, 0.f, -1.f);
        handler.addVertex(0.f, h, -1.f);
        handler.addVertex(w, 0.f, -1.f);
        handler.addVertex(0.f, h, -1.f);
        handler.addVertex(w, h, -1.f);
    } else {
        handler.bindTextureSlot(texSlot);
        float uLeft = uvMin.x;
        float uRight = uvMax.x;
        // Swapping the ends of u mirrors the art along its own axis: after a quarter turn, where u
        // runs down, the mirroring shows top to bottom.
        if (flipped) std::swap(uLeft, uRight);
        const float layer = uvMin.z;
        // Each corner of the rectangle (right, bottom: 0 or 1) takes a corner of the texture
        // rectangle, through the turn.
        const auto corner = [&](bool right, bool bottom) {
            bool texRight = right, texBottom = bottom;
            switch (turn) {
                case Turn::None:
                    break;
                case Turn::UpsideDown:
                    texBottom = !bottom;
                    break;
                case Turn::Clockwise:
                    // The sprite's top-right corner takes the texture's top-left and its
                    // bottom-right the texture's top-right, so the art's top edge runs down the
                    // right side.
                    texRight = bottom;
                    texBottom = !right;
                    break;
                case Turn::Anticlockwise:
                    texRight = !bottom;
                    texBottom = right;
                    break;
            }
            handler.setTexCoord(texRight ? uRight : uLeft, texBottom ? uvMax.y : uvMin.y, layer);
            handler.addVertex(right ? w : 0.f, bottom ? h : 0.f, -1.f);
        };
        corner(true, false);
        corner(false, false);
        corner(false, true);
        corner(true, false);
        corner(false, true);
        corner(true, true);
    }

    handler.rotate(-rotation);
    handler.translate(-left, -top, -position.z);
}

void GSprite::draw(GHandler& handler) {
    handler.setDrawColor(colour.r, colour.g, colour.b, colour.a);
    drawShape(handler);
    handler.translate(position.x, position.y, position.z);
    handler.rotate(rotation);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]->visible) children[i]->draw(handler);
    handler.rotate(-rotation);
    handler.translate(-position.x, -position.y, -position.z);
}

void GSprite::copyScaled(const GSprite& source, float scale, bool centreOrigin) {
    copyFrom(source);
    width *= scale;
    height *= scale;
    // Must follow the scaling: a 32 x 16 source at scale 2 becomes 64 x 32 with its origin at (32,
    // 16).
    if (centreOrigin) origin = {width / 2.f, height / 2.f};
}
