#include <GL/glew.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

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

// A load that fails gives no program, the status main ends with, and its lines on standard
// error; standard output gets nothing after the failure.
struct FailedLoad {
    GLuint program = 0;
    int status = 0;
    std::string out, err;
};

FailedLoad loadCapturing(const char* fragmentPath) {
    FailedLoad load;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    load.program = gHandler.loadProgram("Vert.shader", fragmentPath, &load.status);
    load.err = testing::internal::GetCapturedStderr();
    load.out = testing::internal::GetCapturedStdout();
    return load;
}

// A program that does not compile would draw nothing but a black window: the compile log
// goes to standard error once, with the stage, and the program is to end with 311.
TEST_F(ShaderProgramsTest, CompileFailureIsReportedOnceThenEndsWith311) {
    std::ofstream("Broken.shader") << "#version 330 core\nvoid main() { this is not glsl }";
    using testing::AllOf;
    using testing::ContainsRegex;
    using testing::HasSubstr;
    using testing::Not;
    const FailedLoad load = loadCapturing("Broken.shader");
    EXPECT_EQ(load.program, 0u);
    EXPECT_EQ(load.status, 311);
    EXPECT_THAT(load.err, AllOf(HasSubstr("Compile failure in fragment shader:\n"),
                                Not(ContainsRegex("Compile failure(.|\n)*Compile failure")),
                                HasSubstr("\"Broken.shader\" does not link")));
}

// Reading creates nothing and writes nothing back: a missing shader stays missing, and a
// read-only one loads. Missing, empty or unreadable end with 310, naming the file and why,
// before anything about the program is printed.
TEST_F(ShaderProgramsTest, UnreadableOrEmptyShaderEndsWith310NamingTheFile) {
    std::ofstream("Empty.shader").close();
    std::filesystem::create_directory("Directory.shader");
    const std::pair<const char*, const char*> cases[] = {
        {"Empty.shader", "\"Empty.shader\": the shader is empty"},
        {"Missing.shader", "\"Missing.shader\": No such file or directory"},
        {"Directory.shader", "\"Directory.shader\": Is a directory"},
    };
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        const FailedLoad load = loadCapturing(path);
        EXPECT_EQ(load.program, 0u);
        EXPECT_EQ(load.status, 310);
        EXPECT_THAT(load.err, testing::HasSubstr(why));
        EXPECT_EQ(load.out.find("GVERT="), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists("Missing.shader"));

    std::filesystem::copy_file("Frag.shader", "ReadOnly.shader");
    std::filesystem::permissions("ReadOnly.shader",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const auto before = std::filesystem::last_write_time("ReadOnly.shader");
    testing::internal::CaptureStdout();
    const GLuint program = gHandler.loadProgram("Vert.shader", "ReadOnly.shader");
    testing::internal::GetCapturedStdout();
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_TRUE(linked);
    EXPECT_EQ(std::filesystem::last_write_time("ReadOnly.shader"), before);
}

// The source is echoed on standard output as it is, up to 64 KiB; a larger one is cut there.
TEST_F(ShaderProgramsTest, HugeSourceEchoIsCut) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::ofstream("Huge.shader") << std::string(1 << 20, '/');  // one long comment, no code
    EXPECT_EXIT(
        {
            testing::internal::CaptureStdout();
            gHandler.compileShader(GL_FRAGMENT_SHADER, "Huge.shader");
            const std::string out = testing::internal::GetCapturedStdout();
            std::exit(
                out.size() < 70 * 1024 && out.find(std::string(64 * 1024, '/')) != std::string::npos ? 0 : 1);
        },
        testing::ExitedWithCode(0), "echo cut to 65536 of 1048576 bytes");
}

}  // namespace
