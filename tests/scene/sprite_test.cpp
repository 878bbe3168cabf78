/*
 * Checks what a sprite puts into the shared batch and what copying it carries over. The drawing
 * tests call draw on gHandler and read the captured vertices back by triangle and corner, two
 * triangles to a quad; a draw must leave the batch translation at zero for whatever comes next.
 * The copy tests compare fields directly: size, texture, origin and flip are copied, while
 * position, colour and rotation are not.
 */
#include "scene/GSprite.h"
#include "ui/batch_capture.h"

namespace {

using SpriteTest = BatchCapture;

GSprite textured() {
    GSprite sprite;
    sprite.width = 16.f;
    sprite.height = 32.f;
    sprite.texSlot = 0;  // counted as bound by the capture: no GL call
    sprite.uvMin = {0.25f, 0.f, 3.f};
    sprite.uvMax = {0.5f, 1.f, 3.f};
    return sprite;
}

TEST_F(SpriteTest, DefaultSpriteIsAnUntexturedZeroSizedQuad) {
    GSprite sprite;
    EXPECT_EQ(sprite.width, 0.f);
    EXPECT_EQ(sprite.height, 0.f);
    EXPECT_EQ(sprite.texSlot, -1);
    // Slot 5 counts as bound beforehand, so finding it still bound afterwards shows that an
    // untextured sprite changes no binding.
    gHandler.markTextureSlotBound(5);
    sprite.draw(gHandler);
    ASSERT_EQ(gHandler.batch().triangles().size(), 2u);
    for (int t = 0; t < 2; ++t)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(at(t, c), glm::vec3(0.f, 0.f, -1.f));
            EXPECT_EQ(uvAt(t, c), glm::vec3(-1.f, -1.f, 0.f));
        }
    EXPECT_EQ(gHandler.boundTextureSlot(), 5);
}

TEST_F(SpriteTest, QuadSpansFromPositionMinusOriginAndMapsTheTextureRectangle) {
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        // The batch keeps its triangles between draws; without this the second round would find
        // four.
        gHandler.batch().clear();
        GSprite sprite = textured();
        sprite.flipped = flipped;
        // With the origin at (8, 16), x runs from 100 - 8 = 92 to 92 + 16 = 108 and y from 50 - 16
        // = 34 to 34 + 32 = 66.
        sprite.position = {100.f, 50.f, 0.f};
        sprite.origin = {8.f, 16.f};
        sprite.draw(gHandler);
        ASSERT_EQ(gHandler.batch().triangles().size(), 2u);
        // Flipping swaps only u; the corners stay where they are.
        const float uRight = flipped ? 0.25f : 0.5f;
        const float uLeft = flipped ? 0.5f : 0.25f;
        // Corners (w,0) (0,0) (0,h) then (w,0) (0,h) (w,h), counter-clockwise on screen.
        const glm::vec3 corners[6] = {{108, 34, -1}, {92, 34, -1}, {92, 66, -1},
                                      {108, 34, -1}, {92, 66, -1}, {108, 66, -1}};
        const glm::vec3 uvs[6] = {{uRight, 0, 3}, {uLeft, 0, 3}, {uLeft, 1, 3},
                                  {uRight, 0, 3}, {uLeft, 1, 3}, {uRight, 1, 3}};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(at(i / 3, i % 3), corners[i]) << i;
            EXPECT_EQ(uvAt(i / 3, i % 3), uvs[i]) << i;
        }
        EXPECT_EQ(gHandler.batch().translation(), glm::vec3(0.f));
    }
}

TEST_F(SpriteTest, DrawsOnlyVisibleChildrenInItsFrame) {
    GSprite parent;
    parent.position = {10.f, 20.f, 0.f};
    GSprite shown, hidden;
    shown.position = {1.f, 2.f, 0.f};
    hidden.visible = false;
    parent.children = {&shown, &hidden};
    parent.draw(gHandler);
    ASSERT_EQ(gHandler.batch().triangles().size(), 4u);  // the parent's quad and the shown child's
    // Triangle 2 is the child's first, after the parent's two. The child has no size, so its
    // corners all fall on (10 + 1, 20 + 2).
    EXPECT_EQ(at(2, 0), glm::vec3(11.f, 22.f, -1.f));
    EXPECT_EQ(gHandler.batch().translation(), glm::vec3(0.f));
    // The children are declared after the parent and so destroyed before it; emptying the list
    // keeps it from holding pointers to destroyed sprites.
    parent.children.clear();
}

TEST_F(SpriteTest, CopyScaledScalesTheAppearanceAndCanCentreItsOrigin) {
    GSprite source = textured();
    source.origin = {3.f, 4.f};
    GSprite centred;
    centred.position = {5.f, 6.f, 0.f};
    // Centring takes half the scaled size, 32/2 = 16 and 64/2 = 32, in place of the source's
    // origin. Without it the origin is copied unscaled, as (3, 4).
    centred.copyScaled(source, 2.f, true);
    EXPECT_EQ(glm::vec2(centred.width, centred.height), glm::vec2(32.f, 64.f));
    EXPECT_EQ(centred.origin, glm::vec2(16.f, 32.f));
    EXPECT_EQ(centred.position, glm::vec3(5.f, 6.f, 0.f));  // where it stands is its own
    GSprite kept;
    kept.copyScaled(source, 2.f, false);
    EXPECT_EQ(kept.origin, glm::vec2(3.f, 4.f));
    EXPECT_EQ(source.width, 16.f);  // the source is untouched
    EXPECT_EQ(kept.uvMin, source.uvMin);
}

TEST_F(SpriteTest, CopiesCarryTheAppearanceOnly) {
    GSprite original = textured();
    original.position = {100.f, 50.f, 0.f};
    original.origin = {8.f, 16.f};
    original.flipped = true;
    original.rotation = 1.f;
    original.setColour(1.f, 0.f, 0.f, 1.f);

    const GSprite copy(original);
    EXPECT_EQ(copy.position, glm::vec3(0.f));
    EXPECT_EQ(copy.colour, glm::vec4(1.f));
    EXPECT_EQ(copy.rotation, 0.f);
    EXPECT_EQ(copy.origin, original.origin);
    EXPECT_TRUE(copy.flipped);
    EXPECT_EQ(copy.uvMax, original.uvMax);

    // copyFrom onto a registered sprite keeps it registered, placed and coloured.
    GSprite shown;
    shown.position = {7.f, 9.f, 0.f};
    shown.setColour(0.f, 1.f, 0.f, 0.5f);
    gHandler.registerElement(&shown, 3);
    shown.copyFrom(original);
    EXPECT_EQ(gHandler.layerElements(3).size(), 1u);
    EXPECT_EQ(shown.position, glm::vec3(7.f, 9.f, 0.f));
    EXPECT_EQ(shown.colour, glm::vec4(0.f, 1.f, 0.f, 0.5f));
    EXPECT_EQ(shown.texSlot, 0);
    EXPECT_EQ(glm::vec2(shown.width, shown.height), glm::vec2(16.f, 32.f));
}

}  // namespace
