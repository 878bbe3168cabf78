#pragma once

#include <GL/glew.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "render/GHandler.h"
#include "render/GLDiagnostics.h"
#include "render/RendererBringUp.h"

// One 800 x 640 window with a real GL context (under Xvfb here), the renderer set up as
// the entry point does it, from the assets directory. Made once per benchmark process.
inline sf::RenderWindow& benchWindow() {
    static std::unique_ptr<sf::RenderWindow> window;
    if (!window) {
        std::filesystem::current_path(QV_ASSETS_DIR);
        const DisplayCheck display;  // held until the window has its own connection
        if (display.status() != 0) std::exit(display.status());
        window = std::make_unique<sf::RenderWindow>(sf::VideoMode(800, 640, 32), "Quelvarde bench",
                                                    sf::Style::Titlebar | sf::Style::Close,
                                                    sf::ContextSettings(24, 8, 4, 3, 3));
        window->setVerticalSyncEnabled(false);
        std::cout.setstate(std::ios::failbit);  // keep shader sources out of the report
        const int status = bringUpRenderer(*window);
        std::cout.clear();
        setGLErrorChecks(false);
        if (status != 0) {
            std::cerr << "renderer bring-up failed with status " << status << '\n';
            std::exit(status);
        }
    }
    return *window;
}

// Quads per frame reaching GL (half the triangles the driver counts) over `frames` calls of
// `frame`, outside any timing.
template <typename Frame>
double quadsPerFrame(Frame frame, int frames = 10) {
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    for (int i = 0; i < frames; ++i) frame();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint triangles = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &triangles);
    glDeleteQueries(1, &query);
    return triangles / 2.0 / frames;
}
