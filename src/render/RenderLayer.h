#pragma once

#include <GL/glew.h>

#include <glm/glm.hpp>

#include "render/ProgramUniforms.h"

// The renderer draws this many layers, 0 first.
constexpr int RenderLayerCount = 5;

// Per-layer render settings, copied by value into GHandler::applyLayer.
struct RenderLayer {
    bool depthTest = false;
    bool perspective = false;
    glm::mat4 view{1.f};  // the layer's "viewMatrix" (camera)
    bool clearDepth = true;
    bool alphaTest = false;  // alpha test instead of blending
    float scale = 1.f;       // pixels per unit of the orthographic projection
    GLuint program = 0;
    ProgramUniforms uniforms;  // of `program`
    bool postProcess = false;  // draw off-screen, then through the post program
};
