// The batcher's GL side: upload, draw calls, "mulCol" and texture binding. The CPU side is
// tested without a context in triangle_batch_test.cpp.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <glm/gtc/type_ptr.hpp>

#include "gl_fixture.h"
#include "render/GHandler.h"

namespace {

using BatcherGLTest = GLFixture;

TEST_F(BatcherGLTest, PendingTriangleSurvivesAFlush) {
    for (int i = 0; i < 4; ++i) gHandler.addVertex(static_cast<float>(i), 0, 0);
    gHandler.flush();
    EXPECT_TRUE(gHandler.batch().triangles().empty());
    EXPECT_EQ(gHandler.drawCallCount, 1);
    gHandler.addVertex(4, 0, 0);
    gHandler.addVertex(5, 0, 0);
    ASSERT_EQ(gHandler.batch().triangles().size(), 1u);
    EXPECT_EQ(gHandler.batch().triangles()[0].v[0].position.x, 3.f);
    gHandler.batch().clear();
    gHandler.flush();  // empty: no draw call
    EXPECT_EQ(gHandler.drawCallCount, 1);
}

TEST_F(BatcherGLTest, BatchesDrawWhiteMulColAndTheVertexColourStays) {
    const GLuint program = gHandler.mainProgram;
    const GLint mulCol = gHandler.layer(0).uniforms.mulCol;
    glUseProgram(program);
    auto uploaded = [&] {
        glm::vec4 v;
        glGetUniformfv(program, mulCol, glm::value_ptr(v));
        return v;
    };
    gHandler.setDrawColor(0.25f, 0.5f, 0.75f, 1.f);
    gHandler.addVertex(0, 0, 0);
    gHandler.addVertex(1, 0, 0);
    gHandler.addVertex(0, 1, 0);
    gHandler.flush();
    EXPECT_EQ(uploaded(), glm::vec4(1.f));  // batches draw with white
    EXPECT_EQ(gHandler.batch().currentColor(), glm::vec4(0.25f, 0.5f, 0.75f, 1.f));
    // Change the uniform behind the renderer's back: white is known to be there already, so
    // the next batch uploads nothing.
    glUniform4f(mulCol, 0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) gHandler.addVertex(static_cast<float>(i), 0, 0);
    gHandler.flush();
    EXPECT_EQ(uploaded(), glm::vec4(0.f));
}

TEST_F(BatcherGLTest, BindingAnotherSlotDuringAFrameDrawsThePendingBatchFirst) {
    gHandler.setBatching(true);
    gHandler.bindTextureSlot(0);
    gHandler.addVertex(0, 0, 0);
    gHandler.addVertex(1, 0, 0);
    gHandler.addVertex(0, 1, 0);
    gHandler.bindTextureSlot(0);  // same slot: no flush
    EXPECT_EQ(gHandler.batch().triangles().size(), 1u);
    gHandler.bindTextureSlot(2);
    EXPECT_TRUE(gHandler.batch().triangles().empty());
    EXPECT_EQ(gHandler.boundTextureSlot(), 2);
    // Slots outside 0..63 are refused without touching the slot table.
    for (int bad : {-1, 64, 1000}) {
        gHandler.bindTextureSlot(bad);
        EXPECT_EQ(gHandler.boundTextureSlot(), 2);
    }
    gHandler.setBatching(false);
}

}  // namespace
