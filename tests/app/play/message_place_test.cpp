// Where the end message goes: the middle unless Jane or the flag is there, then the nearest
// clear row.
#include <gtest/gtest.h>

#include <vector>

#include "app/play/MessagePlace.h"

namespace {

TEST(MessagePlace, TheNearestClearRowUpFirst) {
    const glm::vec2 screen(800.f, 640.f), message(360.f, 32.f);  // "Level complete!" at scale 4
    const float middle = 304.f;
    struct Case {
        const char* name;
        std::vector<ScreenBox> keepClear;
        float top;
    } cases[] = {
        {"nothing in the way", {}, middle},
        {"beside the message: no matter", {{{100.f, 290.f}, {130.f, 350.f}}}, middle},
        // Jane in the middle, 60 tall: 6 pixels of room above or below her, up first.
        {"Jane behind it", {{{384.f, 290.f}, {416.f, 354.f}}}, 290.f - 6.f - 32.f},
        // Rows are tried 4 pixels apart: 260 is the first clear one above her.
        {"Jane a little low: up is nearer", {{{384.f, 300.f}, {416.f, 364.f}}}, 260.f},
        {"a tall flag above the middle: below it", {{{400.f, 120.f}, {432.f, 330.f}}}, 336.f},
        {"Jane under the flag", {{{400.f, 120.f}, {432.f, 300.f}}, {{380.f, 300.f}, {412.f, 364.f}}}, 372.f},
        // A column from top to bottom: no row is clear; the nearest of those covering least.
        {"nowhere clear", {{{390.f, 0.f}, {410.f, 640.f}}, {{200.f, 300.f}, {600.f, 600.f}}}, 260.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(messageTop(message, screen, middle, c.keepClear), c.top);
    }
}

}  // namespace
