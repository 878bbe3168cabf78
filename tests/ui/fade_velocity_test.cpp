// Frame-counting elements: a fade deletes itself after its lifetime, a velocity element moves.
#include <gtest/gtest.h>

#include <algorithm>

#include "batch_capture.h"
#include "counted_element.h"
#include "gl_fixture.h"
#include "probe.h"
#include "ui/GFade.h"
#include "ui/GVelocity.h"

namespace {

using CountedFade = CountedElement<GFade>;

// Compares addresses without dereferencing, so it can be asked about an element that has already
// been deleted.
bool registered(const GElement* e) {
    const auto& list = gHandler.layerElements(0);
    return std::find(list.begin(), list.end(), e) != list.end();
}

using FadeGL = GLFixture;

// With lifetime 2 the child is drawn in frames 1, 2 and 3, and the fade is gone when the third
// renderFrame returns; lifetime 0 gives a single frame.
TEST_F(FadeGL, LifetimeNIsDrawnNPlusOneFramesThenDeleted) {
    for (const int lifetime : {0, 2}) {
        ElementTally deaths;
        // On the heap because the renderer deletes it. The child is on the stack, so the fade must
        // let go of it, clearing its parent, and not delete it.
        auto* fade = new CountedFade(&deaths);
        fade->lifetime = lifetime;
        Probe child;
        fade->children = {&child};
        child.parent = fade;
        gHandler.registerElement(fade, 0);
        for (int frame = 1; frame <= lifetime + 1; ++frame) {
            EXPECT_EQ(deaths.destroyed, 0) << "lifetime " << lifetime << ", before frame " << frame;
            renderFrame();
            EXPECT_EQ(child.draws, frame);
        }
        EXPECT_EQ(deaths.destroyed, 1) << "lifetime " << lifetime;
        EXPECT_FALSE(registered(fade));
        EXPECT_EQ(child.parent, nullptr);
        renderFrame();
        EXPECT_EQ(child.draws, lifetime + 1);
    }
}

using FadeCpu = BatchCapture;

TEST_F(FadeCpu, QueuesItselfOnceEvenIfDrawnAgainBeforeTheFrameEnds) {
    GFade fade;
    fade.draw(gHandler);
    fade.draw(gHandler);
    EXPECT_EQ(gHandler.deleteQueue(), std::vector<GElement*>{&fade});
    // The test owns it: the fixture's reset forgets the queue without deleting.
}

using VelocityCpu = BatchCapture;

TEST_F(VelocityCpu, MovesBeforeDrawingEachFrame) {
    GVelocity mover;
    mover.velocity = {1.f, 0.f, 0.f};
    Probe child;
    mover.children = {&child};
    mover.draw(gHandler);
    EXPECT_EQ(child.seenAt, glm::vec3(1.f, 0.f, 0.f));
    // Velocity is added per draw, not per second: 60 draws at 1 unit end at x 60.
    for (int frame = 2; frame <= 60; ++frame) mover.draw(gHandler);
    EXPECT_EQ(child.seenAt, glm::vec3(60.f, 0.f, 0.f));
    EXPECT_EQ(mover.position, glm::vec3(60.f, 0.f, 0.f));
    EXPECT_EQ(gHandler.batch().translation(), glm::vec3(0.f));
    // The child is declared later and destroyed first, so the mover must not keep a pointer to it.
    mover.children.clear();
}

}  // namespace
