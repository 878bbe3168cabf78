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

namespace {

constexpr double WriterFrameBytes = 2 * 4;  // stereo 32-bit float, the writer's default
constexpr double HeaderBytes = 68;

// Seconds recorded so far: the writer writes in real time.
double recorded(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec || size < HeaderBytes ? 0.0 : (double(size) - HeaderBytes) / WriterFrameBytes / 44100.0;
}

// Longest an effect may sound: the end-of-play tunes fit in the 1.5 s end message.
double limitOf(Cue cue) {
    return cue == Cue::LastHeart || cue == Cue::Flag ? 1.2 : 0.4;
}

TEST(EffectsCapture, EachEffectIsHeardShortAndUnclipped) {
    ScopedWorkDir work("qv-effects");
    const std::string capturePath = (work.dir() / "capture.wav").string();
    std::ofstream(work.dir() / "alsoft.conf")
        << "[general]\ndrivers = wave\n[wave]\nfile = " << capturePath << "\n";
    // Read once, when the first device opens: nothing in this process has opened one yet.
    setenv("ALSOFT_CONF", (work.dir() / "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);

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
            spans[i].from = recorded(capturePath);
            ASSERT_TRUE(manager.play(ids[i]));
            while (manager.playing(ids[i])) sf::sleep(sf::milliseconds(5));
            // The writer trails the mixer by a period or two; a gap of silence follows.
            const double stopped = recorded(capturePath);
            while (recorded(capturePath) < stopped + 0.15) sf::sleep(sf::milliseconds(5));
            spans[i].to = recorded(capturePath);
        }
    }  // the device closes with the last source: the file is complete

    WaveCapture capture;
    std::string error;
    ASSERT_TRUE(capture.load(capturePath, error)) << error;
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
