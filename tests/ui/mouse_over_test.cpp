// Hover highlight: the strict cursor test in the parent's frame, the countdown, children.
#include <gtest/gtest.h>

#include "batch_capture.h"
#include "gl_fixture.h"
#include "probe.h"
#include "ui/GButton.h"
#include "ui/GMouseOver.h"

namespace {

// The highlight of a menu button at (200, 100): 398 x 23 at (1, 1) inside it.
class MouseOver : public BatchCapture {
protected:
    void SetUp() override {
        BatchCapture::SetUp();
        button.position = {200.f, 100.f, 0.f};
        highlight.parent = &button;
        highlight.position = {1.f, 1.f, 0.f};
        highlight.width = 398.f;
        highlight.height = 23.f;
        highlight.children = {&child};
    }
    // The members are destroyed in reverse order of declaration, child before highlight before
    // button, so the links between them are cut first and highlight never holds a pointer to a
    // child that is already gone.
    void TearDown() override {
        highlight.children.clear();
        highlight.parent = nullptr;
        BatchCapture::TearDown();
    }
    // One frame with the cursor at window pixel (x, y).
    void frameAt(int x, int y) {
        gHandler.setMousePosition(x, y);
        highlight.draw(gHandler);
    }
    GButton button;
    GMouseOver highlight;
    Probe child;
};

// The highlight starts at (201, 101) in the window and ends at (599, 124), and the edges
// themselves count as outside. For x = 201 the cursor is at 1 in the button's frame, which is not
// greater than 1; x = 598 gives 398, still below 1 + 398 = 399.
TEST_F(MouseOver, CursorMustBeStrictlyInsideInTheParentsFrame) {
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {
        {205, 105, true},  {201, 105, false}, {202, 102, true}, {598, 123, true},
        {599, 105, false}, {205, 124, false}, {10, 10, false},
    };
    for (const Case& c : cases) {
        // Starting each case from 0 means that a -1 can come only from this frame.
        highlight.hoverCountdown = 0;
        frameAt(c.x, c.y);
        // A hovered frame counts down from 0; a frame outside resets to the delay (0).
        EXPECT_EQ(highlight.hoverCountdown, c.inside ? -1 : 0) << c.x << "," << c.y;
    }
}

// With a delay of 3, hovered frames 1 to 3 use up the countdown (3, 2, 1) and frame 4 is the first
// one highlighted. Frame 6 leaves the area and puts the countdown back to 3, so frames 7 to 9 are
// plain again and frame 10 is highlighted.
TEST_F(MouseOver, DelayShowsTheHighlightFromTheNextFrameOnAndRestartsOutside) {
    highlight.hoverDelay = 3;
    highlight.hoverCountdown = 3;
    highlight.childrenOnHover = true;  // children show exactly while highlighted
    const struct {
        int x;
        bool shown;
    } frames[] = {{205, false}, {205, false}, {205, false}, {205, true},  {205, true},
                  {10, false},  {205, false}, {205, false}, {205, false}, {205, true}};
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        const int before = child.draws;
        frameAt(frames[i].x, 105);
        EXPECT_EQ(child.draws - before, frames[i].shown ? 1 : 0) << "frame " << i + 1;
    }
}

// The probe emits no geometry, so the four triangles are the highlight's own quad, two for each of
// the two frames. The translation the child sees stays zero although the highlight sits at (30,
// 40).
TEST_F(MouseOver, ChildrenDrawEveryFrameUntranslatedEvenWhenHidden) {
    child.visible = false;
    highlight.position = {30.f, 40.f, 0.f};
    frameAt(10, 10);
    frameAt(205, 105);
    EXPECT_EQ(child.draws, 2);
    EXPECT_EQ(child.seenAt, glm::vec3(0.f));
    EXPECT_EQ(gHandler.batch().triangles().size(), 4u);
}

using MouseOverGL = GLFixture;

TEST_F(MouseOverGL, NormalColourIsOpaqueHoverColourKeepsItsAlpha) {
    GMouseOver over;
    over.position = {10.f, 10.f, 0.f};
    over.width = over.height = 20.f;
    over.colour = {0.3f, 0.3f, 0.3f, 0.5f};
    over.hoverColour = {0.6f, 0.5f, 0.4f, 0.5f};
    const struct {
        int x, y;
        glm::vec4 colour;
    } frames[] = {{0, 0, {0.3f, 0.3f, 0.3f, 1.f}}, {15, 15, {0.6f, 0.5f, 0.4f, 0.5f}}};
    for (const auto& f : frames) {
        // Emptied for each frame, so that triangle 0 belongs to the draw being checked and not to
        // the one before.
        gHandler.batch().clear();
        gHandler.setMousePosition(f.x, f.y);
        over.draw(gHandler);
        ASSERT_EQ(gHandler.batch().triangles().size(), 2u);
        EXPECT_EQ(gHandler.batch().triangles()[0].v[0].color, f.colour);
    }
}

}  // namespace
