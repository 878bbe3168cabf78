// Each of the game's effects played through the audio manager into OpenAL Soft's wave
// writer, then measured in what the writer recorded: heard, short, never clipped.
#include <gtest/gtest.h>

#include <SFML/System/Sleep.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/sound/Cue.h"
#include "audio/AudioManager.h"
#include "scoped_work_dir.h"
#include "wave_capture.h"
#include "wave_writer.h"

namespace {

// Longest an effect may sound: the end-of-play tunes fit in the 1.5 s end message.
double limitOf(Cue cue) {
    return cue == Cue::LastHeart || cue == Cue::Flag ? 1.2 : 0.4;
}

TEST(EffectsCapture, EachEffectIsHeardShortAndUnclipped) {
    ScopedWorkDir work("qv-effects");
    const WaveWriter writer(work.dir());  // nothing in this process has opened a device yet

    struct Span {
        double from, to;
    } spans[static_cast<int>(Cue::Count)];
    {
        AudioManager manager;
        int ids[static_cast<int>(Cue::Count)];
        for (int i = 0; i < static_cast<int>(Cue::Count); ++i) {
            ids[i] = manager.loadSound(std::string(QV_ASSETS_DIR) + "/" + cueFile(static_cast<Cue>(i)));
            ASSERT_GE(ids[i], 0) << cueFile(static_cast<Cue>(i));
        }
        ASSERT_TRUE(AudioManager::deviceOpen());
        for (int i = 0; i < static_cast<int>(Cue::Count); ++i) {
            spans[i].from = writer.recorded();
            ASSERT_TRUE(manager.play(ids[i]));
            while (manager.playing(ids[i])) sf::sleep(sf::milliseconds(5));
            writer.waitFor(0.15);  // a gap of silence follows
            spans[i].to = writer.recorded();
        }
    }  // the device closes with the last source: the file is complete

    WaveCapture capture;
    std::string error;
    ASSERT_TRUE(capture.load(writer.path(), error)) << error;
    ASSERT_EQ(capture.rate, 44100);
    for (int i = 0; i < static_cast<int>(Cue::Count); ++i) {
        const Cue cue = static_cast<Cue>(i);
        SCOPED_TRACE(cueFile(cue));
        const std::size_t from = capture.frameAt(spans[i].from), to = capture.frameAt(spans[i].to);
        const double level = 0.005;  // -46 dB: above the writer's silence, below any effect
        const std::size_t start = capture.onset(from, level);
        ASSERT_LT(start, to) << "nothing heard";
        const double seconds = double(capture.lastSound(start, to, level) - start) / capture.rate;
        EXPECT_LT(seconds, limitOf(cue));
        EXPECT_GT(capture.rms(start, capture.lastSound(start, to, level)), 0.02);
        EXPECT_LT(capture.peak(from, to), 0.99) << "clipped";
    }
}

}  // namespace
