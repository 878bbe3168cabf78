#pragma once

#include <GL/glew.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "render/GHandler.h"
#include "render/GLDiagnostics.h"

// One 800 x 640 window with a real GL context (under Xvfb here), the renderer set up as
// the entry point does it, from the assets directory. Made once per benchmark process.
inline sf::RenderWindow& benchWindow() {
    static std::unique_ptr<sf::RenderWindow> window;
    if (!window) {
        std::filesystem::current_path(QV_ASSETS_DIR);
        window = std::make_unique<sf::RenderWindow>(sf::VideoMode(800, 640, 32), "Quelvarde bench",
                                                    sf::Style::Titlebar | sf::Style::Close,
                                                    sf::ContextSettings(24, 8, 4, 3, 3));
        window->setActive(true);
        window->setVerticalSyncEnabled(false);
        glewExperimental = GL_TRUE;
        glewInit();
        gHandler.window = window.get();
        std::cout.setstate(std::ios::failbit);  // keep shader sources out of the report
        const GLuint mainProgram = gHandler.loadProgram("Vert.shader", "Frag.shader");
        const GLuint postProgram = gHandler.loadProgram("Vert.shader", "Post.shader");
        gHandler.mainProgram = mainProgram;
        gHandler.postProgram = postProgram;
        gHandler.init();
        gHandler.loadTextureSlot(0, "Font.png", 8, 8);
        gHandler.reserveTextureSlot(0);
        gHandler.reserveTextureSlot(1);
        gHandler.resize(800, 640);
        std::cout.clear();
        setGLErrorChecks(false);
    }
    return *window;
}
