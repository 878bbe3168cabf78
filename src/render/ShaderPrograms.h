#pragma once

#include <GL/glew.h>

#include <glm/glm.hpp>
#include <string>

#include "render/ProgramUniforms.h"

// The renderer's two GLSL programs and the one in use. Owns the main program (every layer's
// by default) and the post program (the off-screen pass), deleting both in release; remembers
// the program in use with its uniform locations, and the "mulCol" last uploaded to it so
// that an unchanged colour costs no GL call.
class ShaderPrograms {
public:
    // Exit statuses the entry point ends with when a load fails: a shader that cannot be
    // read or is empty, and one that fails to compile or a program that fails to link
    // (drawing with a broken program would only show a black window).
    static constexpr int UnreadableShaderStatus = 310;
    static constexpr int BrokenShaderStatus = 311;

    // The linked program, or 0 when a shader cannot be read (stopping at the first such
    // file) or the program does not link; the failure's exit status then goes to
    // *failureStatus when given, and one line to standard error.
    static GLuint load(const std::string& vertexPath, const std::string& fragmentPath,
                       int* failureStatus = nullptr);
    // The compiled (or failed to compile) shader; 0 when the file cannot be read or is
    // empty, which is reported on standard error.
    static GLuint compile(GLenum type, const std::string& path);

    // Makes `program` current (glUseProgram) with its uniform locations.
    void use(GLuint program, const ProgramUniforms& uniforms);
    GLuint current() const { return currentProgram; }
    const ProgramUniforms& uniforms() const { return currentUniforms; }
    // Uploads "mulCol" to the program in use unless it already holds `c`.
    void uploadMulCol(const glm::vec4& c);
    // Deletes both programs; nothing is in use afterwards.
    void release();

    GLuint main = 0, post = 0;  // set by the entry point (GHandler::mainProgram, postProgram)

private:
    GLuint currentProgram = 0;
    ProgramUniforms currentUniforms;
    // "mulCol" as last uploaded to the current program; unknown after a program switch.
    glm::vec4 uploadedMulCol{0.f};
    bool mulColKnown = false;
};
