#pragma once

#include <glm/vec2.hpp>

#include "app/editor/RegionEdits.h"
#include "app/level/LevelRegion.h"

// The editor's regions between updates: the selection and the drag that makes it, the
// region a paste would place and the last one copied.
struct RegionState {
    CellRect selection;
    bool selecting = false;   // the left button is dragging the selection out
    glm::ivec2 anchor{0, 0};  // the cell the drag began on
    bool pasting = false;     // `paste` follows the cursor until a click places it
    LevelRegion paste;
    LevelRegion copied;
};
