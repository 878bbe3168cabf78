#include "ui/GDropDown.h"

#include <cmath>

#include "render/GHandler.h"
#include "ui/GText.h"

void GDropDown::addOption(const std::string& s) {
    options.push_back(s);
}

float GDropDown::shownHeight() const {
    return open ? height * static_cast<float>(options.size() + 1) : height;
}

void GDropDown::emitBackground(GHandler& handler) const {
    const float w = width, h = shownHeight();
    // Untextured even as a child drawn after textured geometry.
    handler.setTexCoord(-1.f, -1.f, -1.f);
    handler.addVertex(0.f, 0.f, 0.f);
    handler.addVertex(0.f, h, 0.f);
    handler.addVertex(w, 0.f, 0.f);
    handler.addVertex(w, 0.f, 0.f);
    handler.addVertex(0.f, h, 0.f);
    handler.addVertex(w, h, 0.f);
}

void GDropDown::drawShape(GHandler& handler) {
    handler.translate(position.x, position.y, position.z);
    emitBackground(handler);
    handler.translate(-position.x, -position.y, -position.z);
}

void GDropDown::draw(GHandler& handler) {
    handler.translate(position.x, position.y, position.z);
    handler.setDrawColor(colour.r, colour.g, colour.b, colour.a);
    emitBackground(handler);
    GText label(0);
    label.setText(selected);
    label.draw(handler);
    if (open) {
        float y = 0.f;
        for (const std::string& entry : options) {
            y += height;
            label.position = {0.f, y, 0.f};
            label.setText(entry);
            label.draw(handler);
        }
    }
    handler.translate(-position.x, -position.y, -position.z);
}

void GDropDown::onClickAt(GHandler&, bool, bool pressed, int, int y) {
    if (!pressed) return;
    if (open && height > 0.f) {
        // Rows counted from the header (0), truncated toward zero; compared as a float first
        // so that no far-off click overflows the conversion.
        const float row = std::trunc((static_cast<float>(y) - position.y) / height);
        if (row >= 1.f && row <= static_cast<float>(options.size()))
            selected = options[static_cast<std::size_t>(row) - 1];
    }
    open = !open;
}
