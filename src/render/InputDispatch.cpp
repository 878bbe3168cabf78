// The renderer's face to input and the registry: what crosses both parts (an element is
// also a hook and may be the focused field) and what reads the window.
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/Window.hpp>

#include "render/GHandler.h"
#include "render/Picker.h"

void GHandler::removeElement(GElement* e) {
    registry.remove(e);
    input.forgetFocusOf(e);
    removeHook(e);
}

void GHandler::removeHook(InputHook* h) {
    if (h == static_cast<InputHook*>(this)) return;
    input.removeHook(h);
}

void GHandler::notifyAll(int code) {
    for (int l = 0; l < layerCount && l < LayerCount; ++l) {
        std::vector<GElement*>& list = registry.list(l);
        // Backwards, so an element may remove itself or a later one during the call.
        for (std::size_t i = list.size(); i-- > 0;)
            if (i < list.size()) list[i]->notify(code, this);
    }
}

void GHandler::setFocusedField(GTextField* field, GElement* fieldElement) {
    input.setFocus(field, fieldElement);
    notifyAll(NotifyFocus);
}

void GHandler::handleKeyPressed(int code, bool pressed, KeyModifiers mods) {
    if (pressed) input.dispatchKey(code, mods);
}

void GHandler::handleMouseButton(int x, int y, bool right, bool pressed) {
    const glm::ivec2 at = fit.toDesign(x, y);
    const bool inView =
        at.x >= 0 && at.y >= 0 && static_cast<float>(at.x) < width && static_cast<float>(at.y) < height;
    if (pressed && !inView) return;
    input.pointer = {at.x, at.y};
    input.dispatchButton(pressed, right);
    input.setButtonDown(right, pressed);
    Picker::pickAt(*this, x, y, at.x, at.y, right, pressed);
}

void GHandler::onMouseWheel(int x, int y, int delta) {
    const glm::ivec2 at = fit.toDesign(x, y);
    input.dispatchWheel(at.x, at.y, delta);
}

void GHandler::updateMousePosition() {
    if (!window) return;
    const sf::Vector2i p = sf::Mouse::getPosition(*window);
    const glm::ivec2 at = fit.toDesign(p.x, p.y);
    input.pointer = {at.x, at.y};
}
