#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "ui/GElement.h"

// One rectangle, textured from a texture-array slot or plain in `colour`. The rectangle
// spans position - origin to position - origin + (width, height) and turns about position.
// Copies (the copy constructor, copyFrom) carry the appearance only: size, origin,
// texture rectangle, mirroring and turn; never position, colour, children or registration.
class GSprite : public GElement {
public:
    // How the texture rectangle is laid on the sprite's rectangle. A quarter turn lays the
    // texture's v across and its u down, so a texture that repeats along the sprite's width
    // does so along v.
    enum class Turn : std::uint8_t {
        None,
        UpsideDown,     // mirrored top to bottom
        Clockwise,      // the art's top at the right
        Anticlockwise,  // the art's top at the left
    };

    GSprite();
    // A fresh, unregistered element showing what `other` shows.
    GSprite(const GSprite& other);
    GSprite& operator=(const GSprite&) = delete;

    // Shows what `other` shows; keeps position, colour, rotation, children, registration.
    void copyFrom(const GSprite& other);
    // copyFrom, then width and height times `scale`; with centreOrigin the origin becomes
    // the centre. Makes no temporary element: destroying one costs a pass over the
    // renderer's lists, which is felt when a level makes thousands of entities.
    void copyScaled(const GSprite& source, float scale, bool centreOrigin);

    void draw(GHandler& handler) override;
    void drawShape(GHandler& handler) override;

    std::int32_t texSlot = -1;  // texture-array slot; outside 0..63 draws untextured
    glm::vec3 uvMin{0.f};       // u, v of the top-left corner; z = texture-array layer
    glm::vec3 uvMax{0.f};       // u, v of the bottom-right corner; z = the same layer
    bool flipped = false;       // mirror the texture left to right (before the turn)
    Turn turn = Turn::None;
};
