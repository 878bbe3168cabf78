#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gl_fixture.h"
#include "render/GHandler.h"
#include "render/quad_element.h"
#include "scene/GModel.h"

namespace {

// A white w x h rectangle with its top-left corner at (x, y), wound counter-clockwise on
// screen (y grows downwards) so that back-face culling keeps it.
std::string rectangleMesh(float x, float y, float w, float h) {
    auto vertex = [](float vx, float vy) {
        return std::to_string(vx) + " " + std::to_string(vy) + " 0  -1 -1 -1  1 1 1 1\n";
    };
    return "# two triangles\n" + vertex(x + w, y) + vertex(x, y) + vertex(x, y + h) + vertex(x + w, y) +
           vertex(x, y + h) + vertex(x + w, y + h);
}

class ModelTest : public GLFixture {
protected:
    static std::string writeMesh(const std::string& name, const std::string& text) {
        const std::string path = (std::filesystem::path(workDir()) / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Loads quietly: load prints the count of numbers.
    static void load(GModel& model, const std::string& path) {
        testing::internal::CaptureStdout();
        model.load(path);
        testing::internal::GetCapturedStdout();
    }
    static bool lit(glm::u8vec4 pixel) { return pixel.r > 0 || pixel.g > 0 || pixel.b > 0; }
};

TEST_F(ModelTest, DrawsAtItsPositionInItsColourAndCanDropItsMesh) {
    GElement group;  // destroyed after its children
    GModel model;
    load(model, writeMesh("square.mesh", rectangleMesh(0, 0, 40, 40)));
    EXPECT_FLOAT_EQ(model.radius(), glm::length(glm::vec2(40.f, 40.f)));
    model.position = {300.f, 200.f, 0.f};
    model.setColour(1.f, 0.f, 0.f, 1.f);
    model.releaseAfterUpload = true;
    // A batched green quad before the model, partly under it: drawn first and in its own place.
    QuadElement before(280, 180, 40, 40);
    before.setColour(0.f, 1.f, 0.f, 1.f);
    // A blue quad batched after the model inside one group: it keeps the identity matrices.
    QuadElement after(400, 400, 20, 20);
    after.setColour(0.f, 0.f, 1.f, 1.f);
    group.children = {&model, &after};
    model.parent = after.parent = &group;
    gHandler.registerElement(&before, 0);
    gHandler.registerElement(&group, 0);

    renderFrame();
    const glm::u8vec4 overlap = readPixel(310, 210), inside = readPixel(330, 230);
    for (const glm::u8vec4& pixel : {overlap, inside}) {
        EXPECT_GT(pixel.r, 0);
        EXPECT_EQ(pixel.g, 0);
        EXPECT_EQ(pixel.b, 0);
    }
    EXPECT_EQ(readPixel(290, 190), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(readPixel(410, 410), glm::u8vec4(0, 0, 255, 255));
    EXPECT_FALSE(lit(readPixel(20, 20)));  // where the mesh would be without its position
    EXPECT_FALSE(lit(readPixel(345, 230)));
    EXPECT_EQ(model.uploadedCount, 2);
    EXPECT_EQ(model.radius(), 0.f);
    EXPECT_TRUE(model.triangles.empty());

    renderFrame();  // drawn again from the buffer alone
    EXPECT_GT(readPixel(330, 230).r, 0);
}

TEST_F(ModelTest, ASecondLoadIsUploadedAtTheNextDraw) {
    GModel model;
    load(model, writeMesh("left.mesh", rectangleMesh(0, 0, 40, 40)));
    gHandler.registerElement(&model, 0);
    renderFrame();
    ASSERT_TRUE(lit(readPixel(20, 20)));
    load(model, writeMesh("right.mesh", rectangleMesh(100, 0, 40, 40)));
    renderFrame();
    EXPECT_FALSE(lit(readPixel(20, 20)));
    EXPECT_TRUE(lit(readPixel(120, 20)));
}

TEST_F(ModelTest, MissingOrIncompleteMeshesDrawNothing) {
    const std::string incomplete = rectangleMesh(0, 0, 40, 40).substr(0, 60);
    for (const std::string& path :
         {(std::filesystem::path(workDir()) / "absent.mesh").string(), writeMesh("short.mesh", incomplete)}) {
        SCOPED_TRACE(path);
        GModel model;
        testing::internal::CaptureStdout();
        model.load(path);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("holds no triangle"), std::string::npos);
        EXPECT_EQ(model.radius(), 0.f);
        gHandler.registerElement(&model, 0);
        const long before = gHandler.drawCallCount;
        renderFrame();
        EXPECT_EQ(gHandler.drawCallCount, before);
        EXPECT_FALSE(lit(readPixel(20, 20)));
    }
}

}  // namespace

namespace {

TEST_F(ModelTest, ABufferItMadeGoesWithItAndABorrowedOneStays) {
    GLuint made = 0;
    {
        GModel model;
        load(model, writeMesh("own.mesh", rectangleMesh(0, 0, 40, 40)));
        gHandler.registerElement(&model, 0);
        renderFrame();  // uploads: the name now stands for a buffer
        made = model.vertexBuffer;
        ASSERT_TRUE(glIsBuffer(made));
    }
    EXPECT_FALSE(glIsBuffer(made));

    GLuint shared = 0;
    glGenBuffers(1, &shared);
    {
        GModel model(shared);
        load(model, writeMesh("borrowed.mesh", rectangleMesh(0, 0, 40, 40)));
        gHandler.registerElement(&model, 0);
        renderFrame();
    }
    EXPECT_TRUE(glIsBuffer(shared));
    glDeleteBuffers(1, &shared);
}

}  // namespace
