#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "ui/InputHook.h"

class EditSession;
class EditorStatus;

// Where a button event of the editor lands: the world point under it, its cell, and the
// modifiers as its event (or, while dragging, the latest key event) told them.
struct ToolPoint {
    glm::vec2 world{0.f, 0.f};
    glm::ivec2 cell{0, 0};
    KeyModifiers mods;
};

// What every tool works with: the one edit path, the message line and the brush.
struct ToolContext {
    EditSession& session;
    EditorStatus& status;
    const std::int8_t& brush;  // a tile kind 0..3, or -1 to erase

    // Says on the message line that an edit was refused: it lies outside the level.
    void refuseOutside(const char* what) const;
};

// A way of editing with a mouse button. It hears the press, then a drag every update while
// the button is held, then the release, each at the point of its own event (a click shorter
// than an update is a press and a release), builds its edit and hands it to the session:
// no tool writes the world.
class Tool {
public:
    explicit Tool(ToolContext& with) : context(with) {}
    virtual ~Tool() = default;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    virtual void press(const ToolPoint& at) = 0;
    virtual void drag(const ToolPoint& at) { (void)at; }
    virtual void release(const ToolPoint& at) { (void)at; }
    // As the status line names it ("pencil") and says what its button does ("Left-drag paint").
    virtual const char* name() const = 0;
    virtual const char* hint() const = 0;
    // Whether the tile under the cursor shows the brush (the tool lays it).
    virtual bool laysBrush() const { return true; }

protected:
    ToolContext& context;
};
