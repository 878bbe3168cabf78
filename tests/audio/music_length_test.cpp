// How long each piece of music plays before it comes round again, measured from the file:
// the shortest lag at which its loudness, step by step, repeats itself all through (else the
// file's length, after which it loops). A piece made of one short loop copied over and over
// would repeat at that loop's length.
#include <gtest/gtest.h>

#include <SFML/Audio/InputSoundFile.hpp>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/sound/Cue.h"

namespace {

constexpr double Slice = 0.05;  // seconds of each loudness step

// The loudness of each Slice of the file (mono or not, all channels).
std::vector<double> loudness(const std::string& path, double& seconds) {
    sf::InputSoundFile file;
    EXPECT_TRUE(file.openFromFile(path)) << path;
    const std::size_t frames =
        static_cast<std::size_t>(Slice * file.getSampleRate()) * file.getChannelCount();
    std::vector<sf::Int16> samples(frames);
    std::vector<double> steps;
    for (sf::Uint64 read; (read = file.read(samples.data(), frames)) == frames;) {
        double sum = 0.0;
        for (sf::Int16 s : samples) sum += static_cast<double>(s) * s;
        steps.push_back(std::sqrt(sum / static_cast<double>(frames)) / 32768.0);
    }
    seconds = file.getDuration().asSeconds();
    return steps;
}

// The shortest lag, in steps, at which every step matches the one that far on (within the
// encoder's noise), the piece being that much played at least twice over; the length itself
// when none does.
std::size_t repeatsAfter(const std::vector<double>& steps) {
    const std::size_t least = static_cast<std::size_t>(1.0 / Slice);  // a second
    for (std::size_t lag = least; 2 * lag <= steps.size(); ++lag) {
        bool same = true;
        for (std::size_t i = 0; same && i + lag < steps.size(); ++i)
            same = std::fabs(steps[i] - steps[i + lag]) <= 0.1 * std::max(steps[i], steps[i + lag]) + 1e-3;
        if (same) return lag;
    }
    return steps.size();
}

TEST(MusicLength, EachPiecePlaysLongBeforeItRepeats) {
    struct Case {
        Tune tune;
        double atLeast;  // seconds
    } cases[] = {{Tune::Menu, 30.0}, {Tune::Play, 60.0}, {Tune::Play2, 60.0}, {Tune::Play3, 60.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(tuneFile(c.tune));
        double seconds = 0.0;
        const std::vector<double> steps =
            loudness(std::string(QV_ASSETS_DIR) + "/" + tuneFile(c.tune), seconds);
        ASSERT_FALSE(steps.empty());
        const double repeat = static_cast<double>(repeatsAfter(steps)) * Slice;
        std::printf("%s: %.1f s, repeats after %.1f s\n", tuneFile(c.tune), seconds, repeat);
        EXPECT_GE(repeat, c.atLeast);
        EXPECT_GE(seconds, c.atLeast);
    }
}

// The measure itself: a loop copied over repeats at its own length.
TEST(MusicLength, ALoopCopiedOverRepeatsAtItsLength) {
    std::vector<double> steps;
    for (int copy = 0; copy < 5; ++copy)
        for (int i = 0; i < 60; ++i) steps.push_back(0.1 + 0.05 * std::sin(i * 0.7) + (i == 7 ? 0.2 : 0.0));
    EXPECT_EQ(repeatsAfter(steps), 60u);
    steps[200] += 0.3;  // one step differs: no shorter period holds all through
    EXPECT_EQ(repeatsAfter(steps), steps.size());
}

}  // namespace
