#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

namespace sf {
class RenderWindow;
}

// Owns one real 800 x 640 window with a GL context for the whole test process (under Xvfb
// in CI; a missing display fails the test rather than skipping it), brought up as the entry
// point does it (render/RendererBringUp.h). Before every case the renderer is reset and set
// up again from a private copy of assets/ (also the working directory): both shader
// programs, init, the font in slot 0, slots 0 and 1 taken, resize(800, 640).
class GLFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Clears the colour buffer and draws one frame into the back buffer (not presented).
    void renderFrame();
    // RGBA of window pixel (x, y), origin top-left, from the back buffer.
    glm::u8vec4 readPixel(int x, int y);
    // The private working directory with the copied assets.
    static std::string workDir();
    static sf::RenderWindow& window();
};
