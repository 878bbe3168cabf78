#pragma once

#include <glm/glm.hpp>

#include "ui/GElement.h"

// The interface rectangle: one quad, plain or textured, that can size and place itself
// relative to its parent (or to the renderer for a root) so menus follow the window.
// All distances are layer units.
class GForm : public GElement {
public:
    GForm() = default;

    // Layout (code NotifyLayout) against `source`, then the base's broadcast to the children.
    void notify(int code, GElement* source) override;
    // The quad from position - origin to position - origin + (width, height), turned about
    // position by rotation.
    void drawShape(GHandler& handler) override;
    // The quad in `colour`, then the visible children in this form's frame.
    void draw(GHandler& handler) override;

    // Offsets apply only together with their relative factor.
    float offsetX = 0.f;
    float offsetY = 0.f;
    float widthOffset = 0.f;
    float heightOffset = 0.f;
    // origin as fractions of width and height, recomputed on every layout.
    float anchorX = 0.f;
    float anchorY = 0.f;
    // Fractions of the parent's size; negative: the layout leaves that value alone.
    float relWidth = -1.f;
    float relHeight = -1.f;
    float relX = -1.f;
    float relY = -1.f;
    // When positive, the layout keeps width / height at this ratio.
    float aspectRatio = -1.f;
    // Texture slot 0..63 of the quad; anything else draws it untextured.
    int texSlot = -1;
    int layer = -1;  // texture-array layer shown on the quad
    // Texture coordinates of the left/top and right/bottom edges.
    glm::vec2 uvMin{0.02f, 0.02f};
    glm::vec2 uvMax{1.f, 1.f};

protected:
    // A quad as two triangles, counter-clockwise on screen: per corner, whether it lies on
    // the right edge and whether on the bottom edge.
    static constexpr bool QuadCorners[6][2] = {{true, false}, {false, false}, {false, true},
                                               {true, false}, {false, true},  {true, true}};

    // The form's own quad; GButton::draw uses it so its children are not emitted twice.
    void drawQuad(GHandler& handler);
    // Draws the visible children in this form's frame (translated and turned with it).
    void drawVisibleChildren(GHandler& handler, bool shapesOnly, bool withZ);
};
