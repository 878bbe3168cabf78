#pragma once

#include "app/editor/Tool.h"

// The pencil: the brush on every cell the cursor passes over while the button is held,
// however fast (the cells between two updates' points too), as one edit from press to release.
class PencilTool : public Tool {
public:
    using Tool::Tool;
    void press(const ToolPoint& at) override;
    void drag(const ToolPoint& at) override;
    void release(const ToolPoint& at) override;
    const char* name() const override { return "pencil"; }
    const char* hint() const override { return "Left-drag paint"; }

private:
    glm::ivec2 lastCell{0, 0};
    bool refused = false;  // this stroke has been outside the level and was told so
};
