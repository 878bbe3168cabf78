#include <gtest/gtest.h>

#include "render/ViewFit.h"

namespace {

TEST(ViewFitTest, DesignFitsWholeCentredWithWholeScalesWhereTheWindowAllows) {
    struct Case {
        int windowWidth, windowHeight;
        float scale;
        int x, y, width, height;
    } cases[] = {
        {800, 640, 1.f, 0, 0, 800, 640},        // the design size: nothing changes
        {1600, 1280, 2.f, 0, 0, 1600, 1280},    // exactly twice
        {1700, 1300, 2.f, 50, 10, 1600, 1280},  // room left over: bars, still twice
        {1000, 800, 1.f, 100, 80, 800, 640},    // under twice: stays crisp at 1
        {1599, 2000, 1.f, 399, 680, 800, 640},  // the narrow side decides
        {640, 480, 0.75f, 20, 0, 600, 480},     // smaller than the design: a fraction
        {420, 320, 0.5f, 10, 0, 400, 320},     {400, 600, 0.5f, 0, 140, 400, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << " x " << c.windowHeight);
        const ViewFit fit = ViewFit::of(c.windowWidth, c.windowHeight, 800, 640);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_EQ(fit.x, c.x);
        EXPECT_EQ(fit.y, c.y);
        EXPECT_EQ(fit.width, c.width);
        EXPECT_EQ(fit.height, c.height);
        EXPECT_EQ(fit.fillsWindow(c.windowWidth, c.windowHeight),
                  c.x == 0 && c.y == 0 && c.width == c.windowWidth && c.height == c.windowHeight);
    }
}

TEST(ViewFitTest, WindowPixelsMapToTheDesignPixelsShownThere) {
    struct Case {
        int windowWidth, windowHeight;
        glm::ivec2 window, design;
    } cases[] = {
        {800, 640, {0, 0}, {0, 0}},  // scale 1: the same pixel
        {800, 640, {799, 639}, {799, 639}},
        {1600, 1280, {801, 3}, {400, 1}},    // scale 2: halved
        {640, 480, {20, 0}, {0, 0}},         // the view's first pixel, past the bar
        {640, 480, {619, 479}, {799, 639}},  // its last
        {640, 480, {320, 82}, {400, 110}},
        {640, 480, {5, 10}, {-20, 14}},       // on the bar: outside the design
        {1000, 800, {950, 790}, {850, 710}},  // beyond the view: outside too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << ", " << c.window.y);
        const ViewFit fit = ViewFit::of(c.windowWidth, c.windowHeight, 800, 640);
        EXPECT_EQ(fit.toDesign(c.window.x, c.window.y), c.design);
        // Inside the design, back and forth is the same pixel.
        const bool inside = c.design.x >= 0 && c.design.x < 800 && c.design.y >= 0 && c.design.y < 640;
        const glm::ivec2 shown = fit.toWindow(c.design.x, c.design.y);
        if (inside) {
            EXPECT_EQ(fit.toDesign(shown.x, shown.y), c.design);
        }
    }
}

TEST(ViewFitTest, EmptySizesGiveTheIdentity) {
    for (const auto& [w, h, dw, dh] : {std::tuple{0, 480, 800, 640}, {640, 0, 800, 640}, {640, 480, 0, 0}}) {
        const ViewFit fit = ViewFit::of(w, h, dw, dh);
        EXPECT_FLOAT_EQ(fit.scale, 1.f);
        EXPECT_EQ(fit.toDesign(12, 34), glm::ivec2(12, 34));
    }
}

}  // namespace
