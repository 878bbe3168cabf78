// Building the two GLSL programs from the shader files in the working directory.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "render/GHandler.h"
#include "render/GLDiagnostics.h"
#include "support/SFile.h"

namespace {
const char* stageName(GLenum type) {
    switch (type) {
        case GL_VERTEX_SHADER: return "vertex";
        case GL_GEOMETRY_SHADER: return "geometry";
        case GL_FRAGMENT_SHADER: return "fragment";
        default: return "unknown";
    }
}
// The info log of a shader or program, fetched with the matching pair of GL calls.
template <typename GetIv, typename GetLog>
std::vector<char> infoLog(GLuint object, GetIv getIv, GetLog getLog) {
    GLint length = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    getLog(object, length, nullptr, log.data());
    return log;
}
}  // namespace

GLuint GHandler::loadProgram(const std::string& vertexPath, const std::string& fragmentPath) {
    checkGLError("Before shader load");
    const GLuint program = glCreateProgram();
    const GLuint vertexShader = compileShader(GL_VERTEX_SHADER, vertexPath);
    const GLuint fragmentShader = compileShader(GL_FRAGMENT_SHADER, fragmentPath);
    std::cout << "GVERT=" << vertexShader << '\n' << "FRAG=" << fragmentShader << '\n';
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) std::cout << infoLog(program, glGetProgramiv, glGetProgramInfoLog).data() << '\n';
    glDetachShader(program, vertexShader);
    glDetachShader(program, fragmentShader);
    checkGLError("During shader load");
    return program;
}

GLuint GHandler::compileShader(GLenum type, const std::string& path) {
    std::vector<char> source;
    {
        SFile file;
        file.open(path, false);
        const unsigned length = file.getLength();
        if (length == 0) std::exit(310);  // missing (now created empty) or empty shader
        source.resize(length + 1, '\0');
        file.readBytes(source.data(), length);
        file.close();
    }
    const GLuint shader = glCreateShader(type);
    std::cout << "SOURCE:\n" << source.data() << '\n';
    const char* text = source.data();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
        std::fprintf(stderr, "Compile failure in %s shader:\n%s\n", stageName(type),
                     infoLog(shader, glGetShaderiv, glGetShaderInfoLog).data());
    return shader;
}
