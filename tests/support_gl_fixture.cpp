#include <GL/glew.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "gl_fixture.h"
#include "render/GHandler.h"
#include "render/GLDiagnostics.h"
#include "renderer_reset.h"
#include "scoped_work_dir.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<sf::RenderWindow> gWindow;
std::unique_ptr<ScopedWorkDir> gWorkDir;  // removed at exit

void openWindowOnce() {
    if (gWindow) return;
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "GL tests need a display (scripts/test starts Xvfb)";
    gWorkDir = std::make_unique<ScopedWorkDir>("qv-gl", ScopedWorkDir::Entry::Stay);
    gWorkDir->copyFilesFrom(QV_ASSETS_DIR);
    gWorkDir->enter();

    sf::ContextSettings settings(24, 8, 4, 3, 3);
    gWindow = std::make_unique<sf::RenderWindow>(sf::VideoMode(800, 640, 32), "Quelvarde tests",
                                                 sf::Style::Titlebar | sf::Style::Close, settings);
    gWindow->setActive(true);
    glewExperimental = GL_TRUE;
    ASSERT_EQ(glewInit(), GLEW_OK);
    gHandler.window = gWindow.get();
}

}  // namespace

std::string GLFixture::workDir() {
    return gWorkDir->dir().string();
}
sf::RenderWindow& GLFixture::window() {
    return *gWindow;
}

void GLFixture::SetUp() {
    openWindowOnce();
    ASSERT_TRUE(gWindow) << "no GL window";
    gWorkDir->enter();
    setGLErrorChecks(true);
    resetRenderer();
    const GLuint mainProgram = gHandler.loadProgram("Vert.shader", "Frag.shader");
    const GLuint postProgram = gHandler.loadProgram("Vert.shader", "Post.shader");
    gHandler.mainProgram = mainProgram;
    gHandler.postProgram = postProgram;
    gHandler.init();
    if (fs::exists("Font.png")) gHandler.loadTextureSlot(0, "Font.png", 8, 8);
    gHandler.reserveTextureSlot(0);
    gHandler.reserveTextureSlot(1);
    gHandler.resize(800, 640);
    setGLErrorChecks(false);
}

void GLFixture::TearDown() {
    resetRenderer();
}

void GLFixture::renderFrame() {
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    gHandler.drawFrame();
}

glm::u8vec4 GLFixture::readPixel(int x, int y) {
    glm::u8vec4 rgba(0);
    glReadPixels(x, 640 - y - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &rgba[0]);
    return rgba;
}
