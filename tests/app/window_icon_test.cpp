// The window icon: the shipped image is taken, and an unusable one is passed over without a
// word, since start-up output must not change because of decoration.
#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <fstream>
#include <optional>
#include <string>

#include "app/WindowIcon.h"
#include "gl_fixture.h"

namespace {

struct IconCase {
    const char* name;
    const char* file;
    std::optional<std::string> bytes;  // written into the working directory first; none: no file
    bool set;
};

using WindowIcon = GLFixture;

TEST_F(WindowIcon, SetsTheShippedImageAndSilentlySkipsUnusableOnes) {
    const IconCase cases[] = {
        {"shipped icon", "Icon64.png", std::nullopt, true},
        {"missing file", "NoSuchIcon.png", std::nullopt, false},
        {"empty file", "EmptyIcon.png", std::string(), false},
        {"not an image", "TextIcon.png", std::string("Quelvarde\n"), false},
        {"truncated PNG", "CutIcon.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16), false},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes) std::ofstream(workDir() + "/" + c.file, std::ios::binary) << *c.bytes;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool set = setWindowIcon(window(), c.file);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(set, c.set);
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, "");
    }
}

}  // namespace
