#include "ui/GElement.h"

#include <algorithm>

#include "render/GHandler.h"

GElement::~GElement() {
    // The renderer itself is an element; it must not reach into its own half-destroyed lists.
    if (this != &gHandler) gHandler.removeElement(this);  // also removes it as a hook
    if (parent) parent->notify(NotifyDestroyed, this);
    // Children that outlive us must not read a destroyed parent.
    for (GElement* child : children)
        if (child && child->parent == this) child->parent = nullptr;
}

void GElement::draw(GHandler& handler) {
    handler.translate(position.x, position.y, position.z);
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->draw(handler);
    handler.translate(-position.x, -position.y, -position.z);
}

void GElement::drawShape(GHandler& handler) {
    handler.translate(position.x, position.y, position.z);
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->drawShape(handler);
    handler.translate(-position.x, -position.y, -position.z);
}

void GElement::onClick(GHandler&, bool, bool) {}

void GElement::onClickAt(GHandler& handler, bool right, bool pressed, int, int) {
    onClick(handler, right, pressed);
}

void GElement::setColour(float r, float g, float b, float a) {
    colour = {r, g, b, a};
}

void GElement::notify(int code, GElement* source) {
    if (code == NotifyDestroyed)
        children.erase(std::remove(children.begin(), children.end(), source), children.end());
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->notify(code, this);
}
