#pragma once

#include "support/platform/DisplayCheck.h"

namespace sf {
class Window;
}

// The exit status of a GL context older than the 3.3 the shaders are written for (or whose
// entry points cannot be loaded).
constexpr int OldGLStatus = 70;

// Makes the window's context current and usable: loads the GL entry points (GLEW), points
// gHandler at the window, prints the context it got (depth bits, stencil bits,
// antialiasing level, version: one line each) and checks it is OpenGL 3.3 or later. 0, or
// OldGLStatus after one line on standard error.
int bringUpContext(sf::Window& window);

// Sets the renderer up in the current context from the working directory's files: the
// main and the post program, init, the font atlas "Font.png" in slot 0 cut into 8 x 8
// cells, slots 0 and 1 taken (sprite sheets get slots from 2 up), the layout sized to
// width x height. Stops at the first failure and returns its exit status
// (GHandler::UnreadableShaderStatus, BrokenShaderStatus, BadImageStatus); 0 when all is up.
int setUpRenderer(int width, int height);

// bringUpContext, then setUpRenderer at the window's size: the whole bring-up shared by the
// entry point, the benchmarks and the fuzzers (window settings are each one's own).
int bringUpRenderer(sf::Window& window);
