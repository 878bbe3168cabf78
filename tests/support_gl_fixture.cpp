/*
 * Gives GL tests one window and one working directory for the whole process, with the renderer
 * reset and set up again for each test. The first SetUp opens both and later ones reuse them, so
 * the accessors, which dereference the shared pointers, are valid only after that. Tests then
 * alternate renderFrame and readPixel against that window.
 */
#include <GL/glew.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "gl_fixture.h"
#include "render/GHandler.h"
#include "render/GLDiagnostics.h"
#include "render/RendererBringUp.h"
#include "renderer_reset.h"
#include "scoped_work_dir.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<sf::RenderWindow> gWindow;
std::unique_ptr<ScopedWorkDir> gWorkDir;  // removed at exit

void openWindowOnce() {
    if (gWindow) return;
    const DisplayCheck display;  // held until the window has its own connection
    ASSERT_EQ(display.status(), 0) << "GL tests need a display (scripts/test starts Xvfb)";
    gWorkDir = std::make_unique<ScopedWorkDir>("qv-gl", ScopedWorkDir::Entry::Stay);
    gWorkDir->copyFilesFrom(QV_ASSETS_DIR);
    gWorkDir->enter();

    sf::ContextSettings settings(24, 8, 4, 3, 3);
    gWindow = std::make_unique<sf::RenderWindow>(sf::VideoMode(800, 640, 32), "Quelvarde tests",
                                                 sf::Style::Titlebar | sf::Style::Close, settings);
    ASSERT_EQ(bringUpContext(*gWindow), 0);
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
    // A fatal assertion in openWindowOnce returns only from that function, so SetUp has to look
    // for the window itself before using it.
    ASSERT_TRUE(gWindow) << "no GL window";
    gWorkDir->enter();
    setGLErrorChecks(true);
    resetRenderer();
    // Kept in a local so that error checks are off again before the assertion can return.
    const int status = setUpRenderer(800, 640);
    setGLErrorChecks(false);
    ASSERT_EQ(status, 0) << "renderer set-up failed";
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
    // GL counts rows from the bottom: y 105 from the top is row 534.
    glReadPixels(x, 640 - y - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &rgba[0]);
    return rgba;
}
