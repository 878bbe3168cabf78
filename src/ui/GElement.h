#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "ui/InputHook.h"

class GHandler;

// Base of everything drawn: a node of an element tree with a position, size, pivot,
// rotation and colour. Only roots are registered with the renderer; children are drawn,
// picked and notified through their parent. An element owns neither its children nor its
// parent: whoever creates an element deletes it.
class GElement : public virtual InputHook {
public:
    // Notification codes carried by notify().
    enum : int { NotifyLayout = 0, NotifyFocus = 1, NotifyDestroyed = 2 };

    GElement() = default;
    GElement(const GElement&) = delete;
    GElement& operator=(const GElement&) = delete;
    // Leaves every renderer list and its parent's children.
    ~GElement() override;

    // Frame step: set colour, emit geometry through the batcher, draw children.
    virtual void draw(GHandler& handler);
    // Geometry only, without colour; what it covers is what can be clicked.
    virtual void drawShape(GHandler& handler);
    virtual void onClick(GHandler& handler, bool right, bool pressed);
    // x, y: the click in the element's layer units.
    virtual void onClickAt(GHandler& handler, bool right, bool pressed, int x, int y);
    virtual void setColour(float r, float g, float b, float a);
    // code: NotifyLayout (lay out against source), NotifyFocus, NotifyDestroyed (source dies).
    virtual void notify(int code, GElement* source);

    bool visible = true;
    // 1: always pickable; -1: pickable while visible; anything else: never.
    std::int8_t pickMode = -1;
    // In the parent's frame (the layer's for a root); layer units, y grows downwards.
    glm::vec3 position{0.f, 0.f, 0.f};
    // Pivot of the element's own shape, measured from its top-left corner.
    glm::vec2 origin{0.f, 0.f};
    float width = 50.f;
    float height = 50.f;
    float rotation = 0.f;  // radians about z
    glm::vec4 colour{1.f, 1.f, 1.f, 1.f};
    std::vector<GElement*> children;  // not owned
    GElement* parent = nullptr;       // not owned
    // Numbers of the last removal batches (support/RemovalBatch.h) of the renderer and of a
    // game state that took this element out of their lists; 0 when none has.
    std::uint32_t rendererRemoval = 0;
    std::uint32_t stateRemoval = 0;

    // Whether the pick pass draws this element.
    bool takesPartInPicking() const { return pickMode == 1 || (pickMode == -1 && visible); }
};
