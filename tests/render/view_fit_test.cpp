#include <gtest/gtest.h>

#include "render/ViewFit.h"

namespace {

TEST(ViewFitTest, DesignFitsWholeCentredAtTheScaleTheRuleChooses) {
    using Scaling = ViewFit::Scaling;
    struct Case {
        int windowWidth, windowHeight;
        Scaling scaling;
        float scale;
        int x, y, width, height;
    } cases[] = {
        {800, 640, Scaling::Sharp, 1.f, 0, 0, 800, 640},  // the design size: nothing changes
        {800, 640, Scaling::Fill, 1.f, 0, 0, 800, 640},
        {1600, 1280, Scaling::Sharp, 2.f, 0, 0, 1600, 1280},  // exactly twice
        // A whole scale filling 98 % of what fits: sharp keeps it, fill takes the rest too.
        {1700, 1300, Scaling::Sharp, 2.f, 50, 10, 1600, 1280},
        {1700, 1300, Scaling::Fill, 1300.f / 640.f, 37, 0, 1625, 1300},
        // A common screen: scale 1 would fill 59 % of the height, so both take 1.6875.
        {1920, 1080, Scaling::Sharp, 1.6875f, 285, 0, 1350, 1080},
        {1920, 1080, Scaling::Fill, 1.6875f, 285, 0, 1350, 1080},
        // Just at the share: 1 of 1.176 is 85 %, whole; a little more room and it is not.
        {941, 752, Scaling::Sharp, 1.f, 70, 56, 800, 640},
        {960, 768, Scaling::Sharp, 1.2f, 0, 0, 960, 768},
        {1000, 800, Scaling::Sharp, 1.25f, 0, 0, 1000, 800},
        {2560, 1440, Scaling::Sharp, 2.f, 480, 80, 1600, 1280},  // 2 of 2.25: 89 %
        {2560, 1440, Scaling::Fill, 2.25f, 380, 0, 1800, 1440},
        {1599, 2000, Scaling::Sharp, 1599.f / 800.f, 0, 360, 1599, 1279},  // the narrow side decides
        {640, 480, Scaling::Sharp, 0.75f, 20, 0, 600, 480},  // smaller than the design: a fraction
        {640, 480, Scaling::Fill, 0.75f, 20, 0, 600, 480},
        {420, 320, Scaling::Sharp, 0.5f, 10, 0, 400, 320},
        {400, 600, Scaling::Sharp, 0.5f, 0, 140, 400, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << " x " << c.windowHeight
                                        << (c.scaling == Scaling::Sharp ? " sharp" : " fill"));
        const ViewFit fit = ViewFit::of(c.windowWidth, c.windowHeight, 800, 640, c.scaling);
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
        {1000, 800, {950, 790}, {760, 632}},  // scale 1.25
        {1920, 1080, {284, 540}, {-1, 320}},  // full screen: the left bar
        {1920, 1080, {285, 0}, {0, 0}},       // the view's first pixel
        {1920, 1080, {1634, 1079}, {799, 639}},
        {1920, 1080, {1635, 500}, {800, 296}},  // the right bar: outside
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
