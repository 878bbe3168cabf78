// The batcher's CPU side: transform and triangle assembly, with no GL context at all.
#include <gtest/gtest.h>

#include <cmath>

#include "render/TriangleBatch.h"

namespace {

// The tolerance is needed because the float nearest to a quarter turn has a cosine slightly off
// zero.
void expectNear(glm::vec3 got, glm::vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST(TriangleBatch, RotationTurnsAboutThePivotCounterClockwiseOnScreen) {
    TriangleBatch batch;
    batch.setPivot(10.f, 10.f);
    batch.rotate(static_cast<float>(M_PI / 2));
    // The point lies 10 to the right of the pivot. A quarter turn puts it at (10, 0), which is 10
    // above the pivot on a screen whose y grows downwards.
    batch.addVertex(20.f, 10.f, 0.f);
    expectNear(batch.pendingVertex(0).position, {10.f, 0.f, 0.f});
    // Turned back: the axes are the identity again.
    batch.rotate(static_cast<float>(-M_PI / 2));
    batch.addVertex(20.f, 10.f, 0.f);
    expectNear(batch.pendingVertex(1).position, {20.f, 10.f, 0.f});
}

TEST(TriangleBatch, ZeroRotationIgnoresThePivot) {
    TriangleBatch batch;
    batch.rotate(0.f);
    EXPECT_EQ(batch.rotation(), 0.f);
    // Without rotation, moving to the pivot and back cancels out, leaving only the translation: (1
    // + 5, 2 + 5, 3).
    batch.setPivot(100.f, -50.f);
    batch.translate(5.f, 5.f, 0.f);
    batch.addVertex(1.f, 2.f, 3.f);
    expectNear(batch.pendingVertex(0).position, {6.f, 7.f, 3.f});
}

TEST(TriangleBatch, VerticesTakeTheStateOfTheirOwnMoment) {
    TriangleBatch batch;
    batch.setColor({1, 0, 0, 1});
    batch.setTexCoord(0.5f, 0.25f, 3.f);
    batch.addVertex(0, 0, 0);
    batch.setColor({0, 1, 0, 1});
    batch.setTexCoord(1.f, 1.f, 0.f);
    batch.addVertex(1, 0, 0);
    batch.addVertex(0, 1, 0);
    // The third vertex completes the triangle. The assertion stops the test here if it did not,
    // since the next line indexes the first element.
    ASSERT_EQ(batch.size(), 1u);
    const Triangle& t = batch.triangles()[0];
    EXPECT_EQ(t.v[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(t.v[0].texCoord, glm::vec3(0.5f, 0.25f, 3.f));
    EXPECT_EQ(t.v[1].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(t.v[1].texCoord, glm::vec3(1.f, 1.f, 0.f));
    // No normal was ever set, and the batch does not derive one from the corners.
    EXPECT_EQ(t.v[2].normal, glm::vec3(0.f));
}

TEST(TriangleBatch, ClearKeepsTheVerticesTowardsTheNextTriangle) {
    TriangleBatch batch;
    // Vertices 0, 1 and 2 become a triangle, and 3 waits as the first corner of the next.
    for (int i = 0; i < 4; ++i) batch.addVertex(static_cast<float>(i), 0, 0);
    EXPECT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch.pendingCount(), 1);
    // Only finished triangles go. Vertex 3 survives and joins 4 and 5, which is why two more
    // vertices are enough and the new triangle starts at x 3. reset, further down, discards
    // waiting vertices too.
    batch.clear();
    batch.addVertex(4, 0, 0);
    batch.addVertex(5, 0, 0);
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch.triangles()[0].v[0].position.x, 3.f);
    batch.reset();
    EXPECT_TRUE(batch.empty());
    EXPECT_EQ(batch.pendingCount(), 0);
}

TEST(TriangleBatch, InvisibleTrianglesAreDroppedOnlyWhileAskedAndOnlyWhenWhollyClear) {
    struct Case {
        const char* name;
        bool skip;
        float alphas[3];
        bool kept;
    };
    // One corner with any alpha keeps the whole triangle, since blending between corners would
    // still show part of it.
    const Case cases[] = {
        {"skipping, all clear", true, {0.f, 0.f, 0.f}, false},
        {"skipping, one corner seen", true, {0.f, 0.f, 0.5f}, true},
        {"not skipping, all clear", false, {0.f, 0.f, 0.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriangleBatch batch;
        batch.setSkipInvisible(c.skip);
        for (float a : c.alphas) {
            batch.setColor({1, 1, 1, a});
            batch.addVertex(0, 0, 0);
        }
        EXPECT_EQ(batch.size(), c.kept ? 1u : 0u);
        // A dropped triangle must use up its three vertices as well, or they would be taken as
        // corners of the next one and shift everything after it.
        EXPECT_EQ(batch.pendingCount(), 0);
    }
}

TEST(TriangleBatch, DropFrontTakesTheOldestTriangles) {
    TriangleBatch batch;
    // Nine vertices make three triangles starting at x 0, 3 and 6, so dropping two leaves the one
    // at 6.
    for (int i = 0; i < 9; ++i) batch.addVertex(static_cast<float>(i), 0, 0);
    batch.dropFront(2);
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch.triangles()[0].v[0].position.x, 6.f);
    batch.dropFront(5);  // more than there are
    EXPECT_TRUE(batch.empty());
}

}  // namespace
