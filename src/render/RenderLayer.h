#pragma once

#include <GL/glew.h>

#include <glm/glm.hpp>

// Per-layer render settings, copied by value into GHandler::applyLayer.
struct RenderLayer {
    bool depthTest = false;
    bool perspective = false;
    glm::mat4 view{1.f};  // the layer's "viewMatrix" (camera)
    bool clearDepth = true;
    bool alphaTest = false;  // alpha test instead of blending
    float scale = 1.f;       // pixels per unit of the orthographic projection
    GLuint program = 0;
    GLint projMatrixLoc = -1, viewMatrixLoc = -1, textureMapLoc = -1;
    GLint transMatrixLoc = -1, rotMatrixLoc = -1, mulColLoc = -1;
    bool postProcess = false;  // draw off-screen, then through the post program
};
