// Building the two GLSL programs from the shader files in the working directory.
#include "render/ShaderPrograms.h"

#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include "render/GLDiagnostics.h"
#include "support/SFile.h"

namespace {

// Longest source echoed on standard output; a huge file is cut, saying so on standard error.
constexpr std::size_t EchoLimit = 64 * 1024;

const char* stageName(GLenum type) {
    switch (type) {
        case GL_VERTEX_SHADER:
            return "vertex";
        case GL_GEOMETRY_SHADER:
            return "geometry";
        case GL_FRAGMENT_SHADER:
            return "fragment";
        default:
            return "unknown";
    }
}
// The info log of a shader or program, fetched with the matching pair of GL calls.
template <typename GetIv, typename GetLog>
std::vector<char> infoLog(GLuint object, GetIv getIv, GetLog getLog) {
    // The extra byte keeps log.data() a terminated string even when GL reports length 0: the
    // vector is then a single '\0', which prints as nothing.
    GLint length = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    getLog(object, length, nullptr, log.data());
    return log;
}
}  // namespace

// Compiles each stage through compile, links the pair and frees the shaders. A file that cannot be
// read gives shader 0 and stops here with UnreadableShaderStatus; a shader that fails to compile
// still has a non-zero name, so it goes on to the link and ends as BrokenShaderStatus.
GLuint ShaderPrograms::load(const std::string& vertexPath, const std::string& fragmentPath,
                            int* failureStatus) {
    checkGLError("Before shader load");
    const auto fail = [&](int status) {
        if (failureStatus) *failureStatus = status;
        return 0u;
    };
    const GLuint program = glCreateProgram();
    const GLuint vertexShader = compile(GL_VERTEX_SHADER, vertexPath);
    if (!vertexShader) return fail(UnreadableShaderStatus);
    const GLuint fragmentShader = compile(GL_FRAGMENT_SHADER, fragmentPath);
    if (!fragmentShader) return fail(UnreadableShaderStatus);
    std::cout << "GVERT=" << vertexShader << '\n' << "FRAG=" << fragmentShader << '\n';
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) std::cout << infoLog(program, glGetProgramiv, glGetProgramInfoLog).data() << '\n';
    // Detached first, because glDeleteShader only flags a shader for deletion while it is attached
    // to a program.
    glDetachShader(program, vertexShader);
    glDetachShader(program, fragmentShader);
    // The program keeps what it linked; the shader objects are not needed any more.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    checkGLError("During shader load");
    // Tested after the shaders are freed, so they go whether or not the link succeeded.
    if (!linked) {
        // Flushed so that the info log printed above comes out before the line on standard error.
        std::cout.flush();
        std::cerr << "Shader program from \"" << vertexPath << "\" and \"" << fragmentPath
                  << "\" does not link; ending." << std::endl;
        return fail(BrokenShaderStatus);
    }
    return program;
}

GLuint ShaderPrograms::compile(GLenum type, const std::string& path) {
    std::vector<char> source;
    {
        SFile file;
        const bool opened = file.openForReading(path);
        const unsigned length = file.getLength();
        // Length 0 covers both a failed open and an empty file; `opened` only picks the reason
        // reported.
        if (length == 0) {
            reportUnreadable(path, opened ? "the shader is empty" : file.lastError());
            return 0;
        }
        // One byte more than is read stays zero and ends the string, as glShaderSource below gets
        // no length: a 10-byte file gives 11 bytes, with source[10] == 0.
        source.resize(length + 1, '\0');
        file.readBytes(source.data(), length);
    }
    const GLuint shader = glCreateShader(type);
    const std::string_view text(source.data());  // up to the first zero byte, as GL sees it
    std::cout << "SOURCE:\n" << text.substr(0, EchoLimit) << '\n';
    if (text.size() > EchoLimit)
        std::cerr << "Shader \"" << path << "\": echo cut to " << EchoLimit << " of " << text.size()
                  << " bytes" << std::endl;
    const char* start = source.data();
    glShaderSource(shader, 1, &start, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    // Only reported here: the shader is returned all the same, so a non-zero result does not mean
    // that it compiled.
    if (!compiled)
        std::fprintf(stderr, "Compile failure in %s shader:\n%s\n", stageName(type),
                     infoLog(shader, glGetShaderiv, glGetShaderInfoLog).data());
    return shader;
}

// The program must be linked already. A uniform it does not use gets location -1, which glUniform
// calls ignore without an error.
ProgramUniforms ProgramUniforms::of(GLuint program) {
    ProgramUniforms u;
    u.projMatrix = glGetUniformLocation(program, "projMatrix");
    u.viewMatrix = glGetUniformLocation(program, "viewMatrix");
    u.textureMap = glGetUniformLocation(program, "textureMap");
    u.transMatrix = glGetUniformLocation(program, "transMatrix");
    u.rotMatrix = glGetUniformLocation(program, "rotMatrix");
    u.mulCol = glGetUniformLocation(program, "mulCol");
    return u;
}

void ShaderPrograms::use(GLuint program, const ProgramUniforms& uniforms) {
    glUseProgram(program);
    // Compared before currentProgram is overwritten. Uniform values live in the program object, so
    // using the same program again keeps the cached colour valid; a switch forgets it, at the cost
    // of one upload after switching back.
    if (program != currentProgram) mulColKnown = false;
    currentProgram = program;
    currentUniforms = uniforms;
}

// glUniform4f writes to whichever program GL has current, so the cache holds only while programs
// are switched through use. The comparison is exact: the smallest change in a component uploads
// again.
void ShaderPrograms::uploadMulCol(const glm::vec4& c) {
    if (mulColKnown && c == uploadedMulCol) return;
    glUniform4f(currentUniforms.mulCol, c.r, c.g, c.b, c.a);
    checkGLError("Uploading mulCol");
    uploadedMulCol = c;
    mulColKnown = true;
}

void ShaderPrograms::release() {
    // GL puts off deleting a program while it is current, so none is left in use first.
    glUseProgram(0);
    if (main != 0) glDeleteProgram(main);
    if (post != 0) glDeleteProgram(post);
    // With the names zeroed, a second release deletes nothing, and the next use with a real
    // program counts as a switch.
    main = post = currentProgram = 0;
    mulColKnown = false;
}
