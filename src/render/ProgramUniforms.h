#pragma once

#include <GL/glew.h>

// Where a program keeps the six uniforms every layer pass sets; -1 for one it lacks (GL then
// ignores the upload). Looked up once per program in init, held per layer and for the
// program in use.
struct ProgramUniforms {
    GLint projMatrix = -1, viewMatrix = -1, textureMap = -1;
    GLint transMatrix = -1, rotMatrix = -1, mulCol = -1;

    // The locations in a linked `program` (GL context required).
    static ProgramUniforms of(GLuint program);
};
