#include "ui/GMouseOver.h"

#include <climits>
#include <cmath>

#include "render/GHandler.h"

void GMouseOver::draw(GHandler& handler) {
    const sf::Vector2i mouse = handler.getMousePosition();
    handler.setDrawColor(colour.r, colour.g, colour.b, 1.f);
    float mx = static_cast<float>(mouse.x), my = static_cast<float>(mouse.y);
    if (parent) {
        // Only the direct parent's position counts, truncated toward zero like an int cast
        // (without its overflow for far-off positions).
        mx = std::trunc(mx - parent->position.x);
        my = std::trunc(my - parent->position.y);
    }
    const bool hovered =
        position.x < mx && mx < position.x + width && position.y < my && my < position.y + height;

    bool showChildren = true;
    if (hovered) {
        if (hoverCountdown <= 0)
            handler.setDrawColor(hoverColour.r, hoverColour.g, hoverColour.b, hoverColour.a);
        else if (childrenOnHover)
            showChildren = false;
        // Saturate rather than overflow after ~2^31 hovered frames.
        if (hoverCountdown > INT_MIN) --hoverCountdown;
    } else {
        hoverCountdown = hoverDelay;
        if (childrenOnHover) showChildren = false;
    }

    drawShape(handler);
    if (showChildren)
        for (std::size_t i = 0; i < children.size(); ++i) children[i]->draw(handler);
}
