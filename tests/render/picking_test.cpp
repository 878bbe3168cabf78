/*
 * Sends mouse events at window positions and checks which element hears them, through its click
 * counter and last click values. The tests build scenes of quads on several layers; the handler
 * finds the element under the pointer, passes the position on in that layer's units and tells the
 * mouse hooks as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gl_fixture.h"
#include "quad_element.h"
#include "render/GHandler.h"

namespace {

class PickingTest : public GLFixture {
protected:
    // The fixture owns the quads and the handler gets raw pointers. Holding them by unique_ptr
    // keeps those pointers valid when the vector grows.
    QuadElement* add(int layer, float x, float y, float w = 20, float h = 20) {
        owned.push_back(std::make_unique<QuadElement>(x, y, w, h));
        gHandler.registerElement(owned.back().get(), layer);
        return owned.back().get();
    }
    void click(int x, int y, bool right = false, bool pressed = true) {
        gHandler.handleMouseButton(x, y, right, pressed);
    }
    std::vector<std::unique_ptr<QuadElement>> owned;
};

TEST_F(PickingTest, NumbersRunAcrossLayersAndOnlyTheHitElementHears) {
    add(0, 0, 0);
    add(0, 30, 0);
    add(1, 60, 0);
    add(1, 90, 0);
    QuadElement* fifth = add(1, 120, 0);
    click(125, 5);
    EXPECT_EQ(fifth->clicks, 1);
    // Covers all but the last element, which is the fifth.
    for (std::size_t i = 0; i + 1 < owned.size(); ++i) EXPECT_EQ(owned[i]->clicks, 0);
    click(400, 400);  // background
    EXPECT_EQ(fifth->clicks, 1);
}

TEST_F(PickingTest, VisibilityAndPickModeDecideWhoTakesPart) {
    QuadElement* hidden = add(0, 0, 0);
    hidden->visible = false;
    QuadElement* after = add(0, 30, 0);  // numbering unaffected by the hidden one
    QuadElement* always = add(0, 60, 0);
    // Pick mode 1 takes part even while hidden, mode 0 never does, and an element left at its
    // default follows its visibility.
    always->visible = false;
    always->pickMode = 1;
    QuadElement* never = add(0, 90, 0);
    never->pickMode = 0;
    click(5, 5);
    click(35, 5);
    click(65, 5);
    click(95, 5);
    EXPECT_EQ(hidden->clicks, 0);
    EXPECT_EQ(after->clicks, 1);
    EXPECT_EQ(always->clicks, 1);
    EXPECT_EQ(never->clicks, 0);
}

TEST_F(PickingTest, ClickPositionIsInLayerUnitsAndButtonsAreTracked) {
    gHandler.layer(3).scale = 2.f;
    // At scale 2 the quad covers pixels 80 to 120 by 40 to 80. The click at (101, 51) is 50.5 and
    // 25.5 in layer units and arrives cut to 50 and 25.
    QuadElement* world = add(3, 40, 20, 20, 20);
    click(101, 51, true, true);  // a middle or right press counts as right
    EXPECT_EQ(world->clicks, 1);
    EXPECT_EQ(world->lastX, 50);
    EXPECT_EQ(world->lastY, 25);
    EXPECT_TRUE(world->lastRight);
    EXPECT_TRUE(gHandler.rightDown());
    EXPECT_FALSE(gHandler.leftDown());
    click(101, 51, false, false);
    EXPECT_FALSE(world->lastPressed);
    EXPECT_FALSE(gHandler.leftDown());
}

TEST_F(PickingTest, TheFifthLayerHidesWhatIsBelowButIsNeverReached) {
    QuadElement* below = add(0, 0, 0, 100, 100);
    QuadElement* top = add(4, 0, 0, 50, 50);
    click(10, 10);
    // Outside the top quad, so this is the one click that reaches the element below.
    click(75, 75);
    EXPECT_EQ(top->clicks, 0);
    EXPECT_EQ(below->clicks, 1);
}

// Identifier colours must stay unique well past 65 025 elements (255 x 255).
TEST_F(PickingTest, ManyElementsStillReachTheRightOne) {
    for (int i = 0; i < 70000; ++i) add(0, -100, -100, 1, 1);  // off screen
    QuadElement* target = add(1, 200, 200, 10, 10);
    click(205, 205);
    EXPECT_EQ(target->clicks, 1);
    // Checks a sample, every 997th element, for clicks that went astray.
    for (int i = 0; i < 70000; i += 997) EXPECT_EQ(owned[i]->clicks, 0);
}

TEST_F(PickingTest, MouseListenersHearEveryButtonEvent) {
    struct Listener : InputHook {
        void onMouseButton(bool p, bool r) override { events.push_back({p, r}); }
        std::vector<std::pair<bool, bool>> events;
    } listener;
    gHandler.addMouseHook(&listener);
    click(1, 1, false, true);
    // The hook gets pressed first and right second, the reverse of click, so this release of the
    // right button arrives as (false, true).
    click(1, 1, true, false);
    ASSERT_EQ(listener.events.size(), 2u);
    EXPECT_EQ(listener.events[0], std::make_pair(true, false));
    EXPECT_EQ(listener.events[1], std::make_pair(false, true));
}

}  // namespace
