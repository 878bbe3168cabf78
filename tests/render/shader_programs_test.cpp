#include <fstream>
#include <string>

#include <GL/glew.h>
#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "render/GHandler.h"

namespace {

using ShaderProgramsTest = GLFixture;

// The post pass sets these through the main program's locations.
TEST_F(ShaderProgramsTest, PostProgramSharesTheMainProgramsUniformLocations) {
    for (const char* name : {"projMatrix", "transMatrix", "rotMatrix", "mulCol", "textureMap"}) {
        const GLint main = glGetUniformLocation(gHandler.mainProgram, name);
        EXPECT_GE(main, 0) << name;
        EXPECT_EQ(glGetUniformLocation(gHandler.postProgram, name), main) << name;
    }
    for (const char* name : {"col", "depth", "texSize", "viewMatrix"})
        EXPECT_GE(glGetUniformLocation(gHandler.postProgram, name), 0) << name;
    GLint linked = 0;
    glGetProgramiv(gHandler.mainProgram, GL_LINK_STATUS, &linked);
    EXPECT_TRUE(linked);
    glGetProgramiv(gHandler.postProgram, GL_LINK_STATUS, &linked);
    EXPECT_TRUE(linked);
}

TEST_F(ShaderProgramsTest, EachProgramCompilesItsOwnVertexShader) {
    testing::internal::CaptureStdout();
    gHandler.loadProgram("Vert.shader", "Frag.shader");
    gHandler.loadProgram("Vert.shader", "Frag.shader");
    const std::string out = testing::internal::GetCapturedStdout();
    const auto first = out.find("GVERT="), second = out.find("GVERT=", first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(std::stoi(out.substr(first + 6)), std::stoi(out.substr(second + 6)));
    EXPECT_EQ(out.find("SOURCE:\n"), 0u);
}

TEST_F(ShaderProgramsTest, CompileFailureIsReportedOnceAndTheLinkLogFollows) {
    std::ofstream("Broken.shader") << "#version 330 core\nvoid main() { this is not glsl }";
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    gHandler.loadProgram("Vert.shader", "Broken.shader");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("Compile failure in fragment shader:\n"), 0u);
    EXPECT_EQ(err.find("Compile failure", 1), std::string::npos);
    const auto frag = out.find("FRAG=");
    ASSERT_NE(frag, std::string::npos);
    EXPECT_GT(out.size(), out.find('\n', frag) + 1);  // the link log after the FRAG= line
}

TEST_F(ShaderProgramsTest, EmptyOrMissingShaderEndsWith310AndLeavesAnEmptyFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::ofstream("Empty.shader").close();
    // Linux keeps the low eight bits of an exit status: 310 arrives as 54.
    EXPECT_EXIT(gHandler.loadProgram("Vert.shader", "Empty.shader"), testing::ExitedWithCode(310 & 0xFF), "");
    EXPECT_EXIT(gHandler.loadProgram("Vert.shader", "Missing.shader"), testing::ExitedWithCode(310 & 0xFF), "");
}

}  // namespace
