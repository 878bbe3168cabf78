// The batcher's CPU side (transform, assembly) needs no context; upload and uniforms do.
#include <cmath>

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <glm/gtc/type_ptr.hpp>

#include "gl_fixture.h"
#include "render/GHandler.h"
#include "ui/batch_capture.h"

namespace {

// The CPU side only: nothing is flushed, so no GL call is made.
using BatcherCpuTest = BatchCapture;

void expectNear(glm::vec3 got, glm::vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST_F(BatcherCpuTest, RotationTurnsAboutThePivotCounterClockwiseOnScreen) {
    gHandler.setPivot(10.f, 10.f);
    gHandler.rotate(static_cast<float>(M_PI / 2));
    gHandler.addVertex(20.f, 10.f, 0.f);
    expectNear(gHandler.pending[0].position, {10.f, 0.f, 0.f});
    gHandler.rotate(static_cast<float>(-M_PI / 2));
    expectNear(gHandler.basisX, {1, 0, 0});
    expectNear(gHandler.basisY, {0, 1, 0});
}

TEST_F(BatcherCpuTest, ZeroRotationLeavesStateAndIgnoresPivot) {
    gHandler.basisX = {2, 2, 2};  // marker: rotate(0) must not rebuild the axes
    gHandler.rotate(0.f);
    EXPECT_EQ(gHandler.batchRotation, 0.f);
    EXPECT_EQ(gHandler.basisX, glm::vec3(2, 2, 2));
    gHandler.setPivot(100.f, -50.f);
    gHandler.translate(5.f, 5.f, 0.f);
    gHandler.addVertex(1.f, 2.f, 3.f);
    expectNear(gHandler.pending[0].position, {6.f, 7.f, 3.f});
}

TEST_F(BatcherCpuTest, VerticesTakeTheStateOfTheirOwnMoment) {
    gHandler.drawColor = {1, 0, 0, 1};
    gHandler.setTexCoord(0.5f, 0.25f, 3.f);
    gHandler.addVertex(0, 0, 0);
    gHandler.drawColor = {0, 1, 0, 1};
    gHandler.setTexCoord(1.f, 1.f);
    gHandler.addVertex(1, 0, 0);
    gHandler.addVertex(0, 1, 0);
    ASSERT_EQ(gHandler.triangles.size(), 1u);
    const Triangle& t = gHandler.triangles[0];
    EXPECT_EQ(t.v[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(t.v[0].texCoord, glm::vec3(0.5f, 0.25f, 3.f));
    EXPECT_EQ(t.v[1].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(t.v[1].texCoord, glm::vec3(1.f, 1.f, 0.f));
    EXPECT_EQ(t.v[2].normal, glm::vec3(0.f));
}

TEST_F(BatcherCpuTest, FourVerticesMakeOneTriangleAndOnePending) {
    for (int i = 0; i < 4; ++i) gHandler.addVertex(static_cast<float>(i), 0, 0);
    EXPECT_EQ(gHandler.triangles.size(), 1u);
    EXPECT_EQ(gHandler.pendingCount, 1);
}

using BatcherGLTest = GLFixture;

TEST_F(BatcherGLTest, PendingTriangleSurvivesAFlush) {
    for (int i = 0; i < 4; ++i) gHandler.addVertex(static_cast<float>(i), 0, 0);
    gHandler.flush();
    EXPECT_TRUE(gHandler.triangles.empty());
    EXPECT_EQ(gHandler.drawCallCount, 1);
    gHandler.addVertex(4, 0, 0);
    gHandler.addVertex(5, 0, 0);
    ASSERT_EQ(gHandler.triangles.size(), 1u);
    EXPECT_EQ(gHandler.triangles[0].v[0].position.x, 3.f);
    gHandler.triangles.clear();
    gHandler.flush();  // empty: no draw call
    EXPECT_EQ(gHandler.drawCallCount, 1);
}

TEST_F(BatcherGLTest, MulColUploadsOnlyOnChangeAndFlushKeepsTheStoredColour) {
    glUseProgram(gHandler.currentProgram);
    auto uploaded = [] {
        glm::vec4 v;
        glGetUniformfv(gHandler.currentProgram, gHandler.currentMulColLoc, glm::value_ptr(v));
        return v;
    };
    gHandler.setDrawColor(0.25f, 0.5f, 0.75f, 1.f);
    EXPECT_EQ(uploaded(), glm::vec4(0.25f, 0.5f, 0.75f, 1.f));
    // Change the uniform behind the batcher's back: an equal colour must not upload again.
    glUniform4f(gHandler.currentMulColLoc, 0, 0, 0, 0);
    gHandler.setDrawColor(0.25f, 0.5f, 0.75f, 1.f);
    EXPECT_EQ(uploaded(), glm::vec4(0.f));
    gHandler.addVertex(0, 0, 0);
    gHandler.addVertex(1, 0, 0);
    gHandler.addVertex(0, 1, 0);
    gHandler.flush();
    EXPECT_EQ(uploaded(), glm::vec4(1.f));  // batches draw with white
    EXPECT_EQ(gHandler.drawColor, glm::vec4(0.25f, 0.5f, 0.75f, 1.f));
}

TEST_F(BatcherGLTest, BindingAnotherSlotDuringAFrameDrawsThePendingBatchFirst) {
    gHandler.batching = true;
    gHandler.bindTextureSlot(0);
    gHandler.addVertex(0, 0, 0);
    gHandler.addVertex(1, 0, 0);
    gHandler.addVertex(0, 1, 0);
    gHandler.bindTextureSlot(0);  // same slot: no flush
    EXPECT_EQ(gHandler.triangles.size(), 1u);
    gHandler.bindTextureSlot(2);
    EXPECT_TRUE(gHandler.triangles.empty());
    EXPECT_EQ(gHandler.boundTextureSlot, 2);
    // Slots outside 0..63 are refused without touching the slot table.
    for (int bad : {-1, 64, 1000}) {
        gHandler.bindTextureSlot(bad);
        EXPECT_EQ(gHandler.boundTextureSlot, 2);
    }
    gHandler.batching = false;
}

}  // namespace
