// Relative layout, the quad and click reporting of forms and buttons, on the renderer's CPU side.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "batch_capture.h"
#include "probe.h"
#include "ui/ButtonHook.h"
#include "ui/GButton.h"
#include "ui/GForm.h"

namespace {

// One layout and its expected result. A factor of the source's size gives a position or size, and
// the matching offset is added: half of 640 less 8 puts y at 312. An offset whose factor is unset
// has no effect, so offsetX 5 leaves x at 7. The aspect ratio is width over height: width 400 at
// ratio 2 gives height 200, and with no size factor height 30 gives width 60.
struct LayoutCase {
    const char* name;
    float parentWidth, parentHeight;
    float relX, relY, relWidth, relHeight;
    float offsetX, offsetY, widthOffset, heightOffset;
    float aspectRatio, startHeight;
    float x, y, width, height;  // expected
};

class FormLayout : public BatchCapture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(FormLayout, PlacesAndSizesAgainstTheSource) {
    const LayoutCase& c = GetParam();
    GElement source;
    source.width = c.parentWidth;
    source.height = c.parentHeight;
    GForm form;
    form.position = {7.f, 9.f, 3.f};
    form.height = c.startHeight;
    form.relX = c.relX;
    form.relY = c.relY;
    form.relWidth = c.relWidth;
    form.relHeight = c.relHeight;
    form.offsetX = c.offsetX;
    form.offsetY = c.offsetY;
    form.widthOffset = c.widthOffset;
    form.heightOffset = c.heightOffset;
    form.aspectRatio = c.aspectRatio;
    // The source is handed over in the call, so the form needs no parent or registration to be
    // laid out.
    form.notify(GElement::NotifyLayout, &source);
    EXPECT_FLOAT_EQ(form.position.x, c.x);
    EXPECT_FLOAT_EQ(form.position.y, c.y);
    EXPECT_FLOAT_EQ(form.position.z, 3.f);
    EXPECT_FLOAT_EQ(form.width, c.width);
    EXPECT_FLOAT_EQ(form.height, c.height);
}

// Unset factors (-1) leave the start values: position (7, 9), size 50 x startHeight.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormLayout,
    ::testing::Values(
        LayoutCase{"QuarterAcrossHalfWide", 800, 640, 0.25f, -1, 0.5f, -1, 0, 0, 0, 0, -1, 50, 200, 9, 400,
                   50},
        LayoutCase{"FullWidthLessBorder", 400, 25, -1, -1, 1, 1, 0, 0, -2, -2, -1, 50, 7, 9, 398, 23},
        LayoutCase{"AspectFromWidth", 800, 640, -1, -1, 0.5f, -1, 0, 0, 0, 0, 2, 50, 7, 9, 400, 200},
        LayoutCase{"AspectFromHeight", 800, 640, -1, -1, -1, -1, 0, 0, 0, 0, 2, 30, 7, 9, 60, 30},
        LayoutCase{"OffsetsOnlyWithTheirFactor", 800, 640, -1, 0.5f, -1, -1, 5, -8, 3, 4, -1, 50, 7, 312, 50,
                   50},
        LayoutCase{"ZeroFactorsStillApply", 800, 640, 0, 0, 0, 0, 1, 2, 3, 4, -1, 50, 1, 2, 3, 4}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Bounding box of every corner emitted so far.
std::pair<glm::vec2, glm::vec2> emittedBounds() {
    // The limits start inverted so that the first corner replaces both; with nothing emitted lo
    // stays above hi. Triangles accumulate in the batch, so clear it before measuring a second
    // shape.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const Triangle& t : gHandler.batch().triangles())
        for (const Vertex& v : t.v) {
            lo = glm::min(lo, glm::vec2(v.position));
            hi = glm::max(hi, glm::vec2(v.position));
        }
    return {lo, hi};
}

using FormQuad = BatchCapture;

// The anchor shifts the quad by its share of the size, but only once a layout has run: 200 - 0.5 x
// 100 = 150 and 100 - 0.5 x 50 = 75. Before that the corner sits at the plain position.
TEST_F(FormQuad, AnchorMovesTheQuadOnlyAfterLayout) {
    GForm form;
    form.position = {200.f, 100.f, 0.f};
    form.width = 100.f;
    form.height = 50.f;
    form.anchorX = form.anchorY = 0.5f;
    form.drawShape(gHandler);
    EXPECT_EQ(emittedBounds().first, glm::vec2(200.f, 100.f));

    gHandler.batch().clear();
    // No relative factor is set, so this layout leaves position and size alone and only brings the
    // anchor into effect.
    form.notify(GElement::NotifyLayout, &gHandler);
    form.drawShape(gHandler);
    const auto [lo, hi] = emittedBounds();
    EXPECT_EQ(lo, glm::vec2(150.f, 75.f));
    EXPECT_EQ(hi, glm::vec2(250.f, 125.f));
    EXPECT_EQ(gHandler.batch().translation(), glm::vec3(0.f)) << "the quad must undo its translation";
}

TEST_F(FormQuad, UntexturedAndTexturedCoordinates) {
    GForm form;
    form.width = 10.f;
    form.height = 20.f;
    form.drawShape(gHandler);
    ASSERT_EQ(gHandler.batch().triangles().size(), 2u);
    for (const Triangle& t : gHandler.batch().triangles())
        for (const Vertex& v : t.v) {
            // Without a texture slot each corner carries -1, -1 as its texture coordinates; with
            // one, they run from 0.02 to 1 and the third holds the layer.
            EXPECT_EQ(v.texCoord, glm::vec3(-1.f, -1.f, 0.f));
            EXPECT_EQ(v.position.z, -1.f);
        }

    gHandler.batch().clear();
    gHandler.markTextureSlotBound(5);  // already bound: no GL call
    form.texSlot = 5;
    form.layer = 3;
    form.drawShape(gHandler);
    ASSERT_EQ(gHandler.batch().triangles().size(), 2u);
    for (const Triangle& t : gHandler.batch().triangles())
        for (const Vertex& v : t.v) {
            // The form is at the origin, so a corner's position tells its texture edge: x 10 is
            // the right edge with u 1, x 0 the left with 0.02.
            const float u = v.position.x == 10.f ? 1.f : 0.02f;
            const float w = v.position.y == 20.f ? 1.f : 0.02f;
            EXPECT_EQ(v.texCoord, glm::vec3(u, w, 3.f)) << "at " << v.position.x << "," << v.position.y;
        }
}

TEST_F(FormQuad, FormDrawsOnlyVisibleChildrenInItsFrameTheBaseDrawsAll) {
    Probe shown, hidden;
    hidden.visible = false;
    GForm form;
    form.position = {10.f, 20.f, 0.f};
    form.children = {&shown, &hidden};
    form.draw(gHandler);  // white on white: no colour upload
    EXPECT_EQ(shown.draws, 1);
    EXPECT_EQ(hidden.draws, 0);
    // The child sees the form's position as its translation, so the form must apply it before
    // drawing children.
    EXPECT_EQ(shown.seenAt, glm::vec3(10.f, 20.f, 0.f));

    GElement group;
    group.children = {&shown, &hidden};
    group.draw(gHandler);
    EXPECT_EQ(hidden.draws, 1);
    // The probes live on the stack and were shared by two parents, so both lists are emptied
    // before the destructors run.
    form.children.clear();
    group.children.clear();
}

// A quad is two triangles and the probes emit none. drawShape adds the button's quad and the
// visible child's shape; draw adds a second quad, making four triangles, and reaches the child
// through its draw, so its shape count stays at 1.
TEST_F(FormQuad, ButtonShapeIncludesVisibleChildrenAndDrawEmitsThemOnce) {
    Probe shown, hidden;
    hidden.visible = false;
    GButton button;
    button.children = {&shown, &hidden};
    button.drawShape(gHandler);
    EXPECT_EQ(shown.shapes, 1);
    EXPECT_EQ(hidden.shapes, 0);
    EXPECT_EQ(gHandler.batch().triangles().size(), 2u);

    button.draw(gHandler);
    EXPECT_EQ(shown.shapes, 1) << "draw must not go through the button's own shape";
    EXPECT_EQ(shown.draws, 1);
    EXPECT_EQ(gHandler.batch().triangles().size(), 4u);
    button.children.clear();
}

// Keeps the sender beside the id, so a test can check that the button passed itself.
struct RecordingHook : ButtonHook {
    void onButton(int id, GButton* sender) override { calls.push_back({id, sender}); }
    std::vector<std::pair<int, GButton*>> calls;
};

TEST_F(FormQuad, OnlyALeftPressReachesTheHook) {
    struct ClickCase {
        bool right, pressed, withHook;
        bool heard;
    };
    const ClickCase cases[] = {
        {false, true, true, true},    // left press
        {false, false, true, false},  // release
        {true, true, true, false},    // right or middle press
        {false, true, false, false},  // no hook
    };
    for (const ClickCase& c : cases) {
        // A new hook for each case, so that calls heard in one cannot count in the next.
        RecordingHook hook;
        GButton button;
        button.buttonId = 7;
        button.hook = c.withHook ? &hook : nullptr;
        button.onClickAt(gHandler, c.right, c.pressed, 3, 4);
        if (c.heard) {
            // Fatal, because the next line indexes the first call.
            ASSERT_EQ(hook.calls.size(), 1u);
            EXPECT_EQ(hook.calls[0], std::make_pair(7, &button));
        } else {
            EXPECT_TRUE(hook.calls.empty()) << "right " << c.right << " pressed " << c.pressed;
        }
    }
}

}  // namespace
