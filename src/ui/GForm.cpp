/*
 * Lays out a rectangle relative to its parent and draws it, textured or plain, followed by its
 * visible children. A layout notification sets size, position and pivot from the parent's size
 * before it travels on to the children. Drawing shifts and turns the handler's frame, emits
 * geometry, then undoes both in reverse order.
 */
#include "ui/GForm.h"

#include "render/GHandler.h"

void GForm::notify(int code, GElement* source) {
    // Every sender names itself; without a source there is nothing to lay out against.
    if (code == NotifyLayout && source) {
        const float parentWidth = source->width, parentHeight = source->height;
        // A negative relative value leaves its field alone. With relWidth 0.5, widthOffset -10 and
        // a parent 400 wide, the width becomes 190.
        if (relWidth >= 0.f) width = relWidth * parentWidth + widthOffset;
        if (relHeight >= 0.f) height = relHeight * parentHeight + heightOffset;
        // A relative width decides the height, even over a relative height; otherwise the height
        // decides the width. Ratio 2 and width 190 give height 95.
        if (aspectRatio > 0.f) {
            if (relWidth >= 0.f)
                height = width / aspectRatio;
            else
                width = aspectRatio * height;
        }
        if (relX >= 0.f) position.x = relX * parentWidth + offsetX;
        if (relY >= 0.f) position.y = relY * parentHeight + offsetY;
        // Needs the final size, so it comes after the ratio; anchors of 0.5 put the pivot in the
        // middle.
        origin = {width * anchorX, height * anchorY};
    }
    // Comes last because the base names this form as the source, and children measure against its
    // new size.
    GElement::notify(code, source);
}

void GForm::drawQuad(GHandler& handler) {
    // position is where the pivot lies, so with x 100 and a pivot at 25 the unrotated quad starts
    // at 75.
    const glm::vec3 shift(position.x - origin.x, position.y - origin.y, position.z);
    handler.translate(shift.x, shift.y, shift.z);
    handler.rotate(rotation);
    handler.setPivot(origin.x, origin.y);

    const bool textured = GHandler::validSlot(texSlot);
    if (textured)
        handler.bindTextureSlot(texSlot);
    else
        handler.setTexCoord(-1.f, -1.f);
    // c[0] picks right over left and c[1] bottom over top, for texture and vertex alike, so both
    // keep the same corners.
    for (const auto& c : QuadCorners) {
        if (textured)
            handler.setTexCoord(c[0] ? uvMax.x : uvMin.x, c[1] ? uvMax.y : uvMin.y,
                                static_cast<float>(layer));
        handler.addVertex(c[0] ? width : 0.f, c[1] ? height : 0.f, -1.f);
    }

    handler.rotate(-rotation);
    handler.translate(-shift.x, -shift.y, -shift.z);
}

void GForm::drawShape(GHandler& handler) {
    drawQuad(handler);
}

void GForm::drawVisibleChildren(GHandler& handler, bool shapesOnly, bool withZ) {
    const float z = withZ ? position.z : 0.f;
    // Children are placed from the pivot point, not from the quad's top-left corner, and turn with
    // the form.
    handler.translate(position.x, position.y, z);
    handler.rotate(rotation);
    for (std::size_t i = 0; i < children.size(); ++i) {
        GElement* child = children[i];
        if (!child->visible) continue;
        if (shapesOnly)
            child->drawShape(handler);
        else
            child->draw(handler);
    }
    handler.rotate(-rotation);
    handler.translate(-position.x, -position.y, -z);
}

void GForm::draw(GHandler& handler) {
    handler.setDrawColor(colour.r, colour.g, colour.b, colour.a);
    // Virtual, so a subclass that overrides drawShape gets its own shape in this colour.
    drawShape(handler);
    drawVisibleChildren(handler, false, true);
}
