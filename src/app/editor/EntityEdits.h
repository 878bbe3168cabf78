#pragma once

#include <glm/vec2.hpp>

#include "app/editor/Tool.h"

// The editor's entity keys: H places a Hatman at the cursor (inside the level only), X
// removes the Hatman or stink cloud under it (the topmost; never the player). Each is one
// edit through the session.
void placeHatman(const ToolContext& context, glm::vec2 at);
// False when there is nothing to remove there.
bool removeEntityAt(const ToolContext& context, glm::vec2 at);
