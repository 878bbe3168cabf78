// The run's time as the end message names it.
#include <gtest/gtest.h>

#include "app/play/RunTime.h"

TEST(RunTimeTest, MinutesSecondsAndCutTenths) {
    // 60 frame steps of 1/60 s add up to a hair under a second in floating point.
    double sixtySteps = 0.0;
    for (int i = 0; i < 60; ++i) sixtySteps += 1.0 / 60.0;
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0.0, "0:00.0"},        {-1.0, "0:00.0"},  {0.09, "0:00.0"},     // cut, not rounded
        {sixtySteps, "0:01.0"}, {9.95, "0:09.9"},  {59.99, "0:59.9"},    // no 0:60.0
        {60.0, "1:00.0"},       {72.46, "1:12.4"}, {3725.3, "62:05.3"},  // no hours
    };
    for (const auto& c : cases) EXPECT_EQ(runTimeText(c.seconds), c.text) << c.seconds;
}
