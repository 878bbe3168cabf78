/*
 * Draws whole frames through the global handler and reads window pixels back to check where
 * geometry lands, which layer covers which, and what happens to state, elements and off-screen
 * targets around a frame. Each test registers its elements, sets the layer up, renders, and only
 * then reads pixels. Draw calls are compared as differences, because the handler's counter keeps
 * running.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "counted_element.h"
#include "gl_fixture.h"
#include "quad_element.h"
#include "render/GHandler.h"

namespace {

using FrameTest = GLFixture;

// Red covers x 100 to 300 and blue x 250 to 350, so (275, 175) lies in both. Pixel (99, 120) is
// just left of red and catches geometry shifted by one pixel.
TEST_F(FrameTest, BatchedGeometryLandsOnItsPixelsAndLaterLayersCoverEarlierOnes) {
    QuadElement red(100, 100, 200, 100);
    red.setColour(1, 0, 0, 1);
    QuadElement blue(250, 150, 100, 100);
    blue.setColour(0, 0, 1, 1);
    gHandler.registerElement(&red, 0);
    gHandler.registerElement(&blue, 1);
    renderFrame();
    EXPECT_EQ(readPixel(150, 120), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(readPixel(275, 175), glm::u8vec4(0, 0, 255, 255));  // overlap: layer 1 wins
    EXPECT_EQ(readPixel(320, 240), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(readPixel(50, 50), glm::u8vec4(0, 0, 0, 0));
    EXPECT_EQ(readPixel(99, 120), glm::u8vec4(0, 0, 0, 0));
}

// At scale 2 the quad from 10 to 30 covers pixels 20 to 60, so 55 is inside and 65 outside. The
// view moves in layer units before scaling: 100 units are 200 pixels, which puts the quad at 220
// to 260.
TEST_F(FrameTest, LayerScaleZoomsAndViewMovesTheCamera) {
    QuadElement quad(10, 10, 20, 20);
    gHandler.registerElement(&quad, 3);
    gHandler.layer(3).scale = 2.f;
    renderFrame();
    EXPECT_EQ(readPixel(25, 25), glm::u8vec4(255));
    EXPECT_EQ(readPixel(55, 55), glm::u8vec4(255));
    EXPECT_EQ(readPixel(65, 65), glm::u8vec4(0));
    gHandler.layer(3).view = glm::translate(glm::mat4(1.f), glm::vec3(100.f, 0.f, 0.f));
    renderFrame();
    EXPECT_EQ(readPixel(25, 25), glm::u8vec4(0));
    EXPECT_EQ(readPixel(225, 25), glm::u8vec4(255));
}

TEST_F(FrameTest, InvisibleElementsAreSkippedButStillReset) {
    struct Spy : QuadElement {
        using QuadElement::QuadElement;
        void draw(GHandler& h) override {
            seenTexCoord = gHandler.batch().currentTexCoord();
            QuadElement::draw(h);
            gHandler.setTexCoord(5, 5, 5);  // leaks state on purpose
        }
        // Starts at a value other than the expected -1, so the check also fails if draw never ran.
        glm::vec3 seenTexCoord{0.f};
    };
    // The hidden element sits between the one that leaks and the one that looks, so skipping it
    // must not skip the reset the last one depends on.
    Spy first(0, 0, 10, 10), hidden(20, 0, 10, 10), last(40, 0, 10, 10);
    hidden.visible = false;
    for (Spy* s : {&first, &hidden, &last}) gHandler.registerElement(s, 0);
    renderFrame();
    EXPECT_EQ(last.seenTexCoord, glm::vec3(-1.f));
    EXPECT_EQ(readPixel(25, 5), glm::u8vec4(0));
    EXPECT_EQ(readPixel(45, 5), glm::u8vec4(255));
}

TEST_F(FrameTest, PostProcessedLayerIsDrawnOffScreenThenShownInTheWindow) {
    QuadElement quad(300, 200, 200, 200);
    quad.setColour(0, 1, 0, 1);
    gHandler.registerElement(&quad, 2);
    gHandler.layer(2).postProcess = true;
    const long callsBefore = gHandler.drawCallCount;
    renderFrame();
    gHandler.layer(2).postProcess = false;
    EXPECT_EQ(gHandler.drawCallCount - callsBefore, 2);  // the layer, then the post quad
    const glm::u8vec4 centre = readPixel(400, 300);
    EXPECT_EQ(centre.r, 0);
    EXPECT_GT(centre.g, 200);  // the vignette only darkens towards the corners
    EXPECT_EQ(readPixel(100, 100).g, 0);
}

TEST_F(FrameTest, ElementsQueuedForDeletionAreDrawnThenDeleted) {
    struct Counted : CountedElement<QuadElement> {
        // Passes the tally on so that the deletion can be counted after the object is gone; the
        // tally therefore has to outlive the element.
        explicit Counted(ElementTally* d) : CountedElement<QuadElement>(d, 0, 0, 10, 10) {}
        void draw(GHandler& h) override {
            ++draws;
            gHandler.deleteAtFrameEnd(this);  // queued once: a second queueing is a fault
            // Drawing goes on after the queueing, which is valid because the object lives until
            // the end of the frame.
            QuadElement::draw(h);
        }
        int draws = 0;
    };
    ElementTally deaths;
    // Allocated with new and never deleted here: the handler deletes it once it is queued.
    auto* doomed = new Counted(&deaths);
    gHandler.registerElement(doomed, 0);
    renderFrame();
    EXPECT_EQ(deaths.destroyed, 1);
    EXPECT_TRUE(gHandler.layerElements(0).empty());
    EXPECT_EQ(readPixel(5, 5), glm::u8vec4(255));
}

TEST_F(FrameTest, ResizePrintsTheSizeAndSizesTheTargets) {
    // The off-screen targets exist once a layer has been post-processed.
    QuadElement quad(0, 0, 10, 10);
    gHandler.registerElement(&quad, 2);
    gHandler.layer(2).postProcess = true;
    renderFrame();
    gHandler.layer(2).postProcess = false;
    testing::internal::CaptureStdout();
    gHandler.resize(800, 640);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "800 640\n");
    GLint w = 0, h = 0, viewport[4];
    glBindTexture(GL_TEXTURE_2D, gHandler.postColorTexture());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    // Four times the window size: 800 * 4 = 3200 and 640 * 4 = 2560. The texSize uniform of the
    // post program must agree with the texture.
    EXPECT_EQ(w, 3200);
    EXPECT_EQ(h, 2560);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 640);
    GLint texSize[2];
    glGetUniformiv(gHandler.postProgram, glGetUniformLocation(gHandler.postProgram, "texSize"), texSize);
    EXPECT_EQ(texSize[0], 3200);
    EXPECT_EQ(texSize[1], 2560);
    EXPECT_EQ(gHandler.boundTextureSlot(), -1);
}

}  // namespace
