/*
 * Takes a window to a renderer ready for use, returning 0 or the status of the step that failed.
 * bringUpRenderer runs bringUpContext first, because setUpRenderer needs the GL entry points
 * loaded there. Both work on the global gHandler, and a failure ends the sequence at once.
 */
#include "render/RendererBringUp.h"

#include <GL/glew.h>

#include <SFML/Window/Window.hpp>
#include <iostream>

#include "render/GHandler.h"
#include "render/GLDiagnostics.h"

namespace {
constexpr int NeededMajor = 3, NeededMinor = 3;
}  // namespace

int bringUpContext(sf::Window& window) {
    window.setActive(true);
    // Reports errors already queued, so that the check after glewInit does not blame them on it.
    checkGLError("Before glewInit");
    // Must be set before glewInit: it makes GLEW load entry points the driver does not advertise
    // as extensions, as core contexts may need.
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    checkGLError("During glewInit");
    gHandler.window = &window;

    const sf::ContextSettings got = window.getSettings();
    std::cout << "depth bits:" << got.depthBits << '\n'
              << "stencil bits:" << got.stencilBits << '\n'
              << "antialiasing level:" << got.antialiasingLevel << '\n'
              << "version:" << got.majorVersion << '.' << got.minorVersion << '\n';

    // The minor number counts only when the majors are equal: 3.2 is refused, while 4.0 passes
    // although 0 < 3.
    const bool oldVersion =
        got.majorVersion < NeededMajor || (got.majorVersion == NeededMajor && got.minorVersion < NeededMinor);
    if (oldVersion || glew != GLEW_OK) {
        std::cout.flush();
        const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        if (oldVersion)
            std::cerr << "OpenGL " << got.majorVersion << '.' << got.minorVersion << " (\""
                      << (text ? text : "") << "\") is older than the " << NeededMajor << '.' << NeededMinor
                      << " Quelvarde needs; ending." << std::endl;
        else
            std::cerr << "OpenGL entry points cannot be loaded: "
                      << reinterpret_cast<const char*>(glewGetErrorString(glew)) << "; ending." << std::endl;
        // A GLEW failure returns this status too; only the printed message tells the two cases
        // apart.
        return OldGLStatus;
    }
    return 0;
}

int setUpRenderer(int width, int height) {
    int failureStatus = 0;
    const GLuint mainProgram = gHandler.loadProgram("Vert.shader", "Frag.shader", &failureStatus);
    if (failureStatus != 0) return failureStatus;
    const GLuint postProgram = gHandler.loadProgram("Vert.shader", "Post.shader", &failureStatus);
    if (failureStatus != 0) return failureStatus;
    // Stored only once both programs have loaded, and before init, which looks up their uniform
    // locations.
    gHandler.mainProgram = mainProgram;
    gHandler.postProgram = postProgram;

    gHandler.init();
    if (!gHandler.loadTextureSlot(0, "Font.png", 8, 8)) return GHandler::BadImageStatus;
    gHandler.reserveTextureSlot(0);
    gHandler.reserveTextureSlot(1);  // reserved: sprite sheets take slots from 2 up
    gHandler.resize(width, height);
    return 0;
}

int bringUpRenderer(sf::Window& window) {
    // A non-zero status counts as true here and is passed on unchanged.
    if (const int status = bringUpContext(window)) return status;
    return setUpRenderer(static_cast<int>(window.getSize().x), static_cast<int>(window.getSize().y));
}
