// The mix as a player hears it: the music and every effect played into OpenAL Soft's wave
// writer and measured there, each effect's loudness against the music it is heard over, and
// the tunes against each other. Prints the table the README keeps.
#include <gtest/gtest.h>

#include <SFML/Audio/Music.hpp>
#include <SFML/System/Sleep.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/sound/Cue.h"
#include "audio/AudioManager.h"
#include "scoped_work_dir.h"
#include "wave_capture.h"
#include "wave_writer.h"

namespace {

// Every effect between these many decibels below and above the music under it.
constexpr double QuietestUnder = -9.0;
constexpr double LoudestOver = 6.0;
// The tunes within this many decibels of each other, so the menus and play sound alike.
constexpr double TunesApart = 3.0;

constexpr Tune Tunes[] = {Tune::Menu, Tune::Play, Tune::Play2, Tune::Play3};
constexpr int Windows = 4;  // places each tune is heard at, spread over it
constexpr double WindowSeconds = 1.5;

// The menus' effects are heard over the menu music; the rest over play's (the editor's too:
// play's music goes on under it).
bool menuEffect(Cue cue) {
    return cue == Cue::Hover || cue == Cue::Press || cue == Cue::Bound;
}

double decibels(double rms) {
    return 20.0 * std::log10(rms);
}

struct Span {
    double from = 0.0, to = 0.0;  // seconds of the capture
};

TEST(MixCapture, EffectsSitRoundTheMusicUnderThemAndTheTunesAlike) {
    ScopedWorkDir work("qv-mix");
    const WaveWriter writer(work.dir());  // nothing in this process has opened a device yet
    constexpr int cues = static_cast<int>(Cue::Count);
    Span effectSpans[cues];
    std::vector<Span> tuneSpans[std::size(Tunes)];
    {
        AudioManager manager;
        int ids[cues];
        for (int i = 0; i < cues; ++i) {
            ids[i] = manager.loadSound(std::string(QV_ASSETS_DIR) + "/" + cueFile(static_cast<Cue>(i)));
            ASSERT_GE(ids[i], 0) << cueFile(static_cast<Cue>(i));
        }
        ASSERT_TRUE(AudioManager::deviceOpen());
        for (std::size_t t = 0; t < std::size(Tunes); ++t) {
            sf::Music music;
            ASSERT_TRUE(music.openFromFile(std::string(QV_ASSETS_DIR) + "/" + tuneFile(Tunes[t])));
            const float length = music.getDuration().asSeconds();
            for (int w = 0; w < Windows; ++w) {
                music.setPlayingOffset(sf::seconds(length * (static_cast<float>(w) + 0.25f) / Windows));
                music.play();
                writer.waitFor(0.3);  // past the writer's lag, into the music
                Span span;
                span.from = writer.recorded();
                writer.waitFor(WindowSeconds);
                span.to = writer.recorded();
                music.stop();
                tuneSpans[t].push_back(span);
            }
        }
        for (int i = 0; i < cues; ++i) {
            writer.waitFor(0.1);
            effectSpans[i].from = writer.recorded();
            ASSERT_TRUE(manager.play(ids[i]));
            while (manager.playing(ids[i])) sf::sleep(sf::milliseconds(5));
            writer.waitFor(0.15);
            effectSpans[i].to = writer.recorded();
        }
    }  // the device closes with the last source: the file is complete

    WaveCapture capture;
    std::string error;
    ASSERT_TRUE(capture.load(writer.path(), error)) << error;
    double tuneDb[std::size(Tunes)];
    for (std::size_t t = 0; t < std::size(Tunes); ++t) {
        double power = 0.0;
        for (const Span& s : tuneSpans[t]) {
            const double rms = capture.rms(capture.frameAt(s.from), capture.frameAt(s.to));
            power += rms * rms / Windows;
        }
        ASSERT_GT(power, 0.0) << tuneFile(Tunes[t]) << " not heard";
        tuneDb[t] = decibels(std::sqrt(power));
    }
    const auto [quietest, loudest] = std::minmax_element(std::begin(tuneDb), std::end(tuneDb));
    EXPECT_LE(*loudest - *quietest, TunesApart) << "the tunes differ in loudness";

    // The table, as the README has it.
    std::printf("| sound | level (dB of full scale) | against the music under it (dB) |\n|---|---|---|\n");
    for (std::size_t t = 0; t < std::size(Tunes); ++t)
        std::printf("| %s | %.1f | |\n", tuneFile(Tunes[t]), tuneDb[t]);
    for (int i = 0; i < cues; ++i) {
        const Cue cue = static_cast<Cue>(i);
        SCOPED_TRACE(cueFile(cue));
        const Span& s = effectSpans[i];
        const std::size_t from = capture.frameAt(s.from), to = capture.frameAt(s.to);
        const double level = 0.005;  // -46 dB: above the writer's silence, below any effect
        const std::size_t start = capture.onset(from, level);
        ASSERT_LT(start, to) << "nothing heard";
        const double effectDb = decibels(capture.rms(start, capture.lastSound(start, to, level)));
        // Against each tune it can be heard over.
        double lowest = 1e9, highest = -1e9;
        for (std::size_t t = 0; t < std::size(Tunes); ++t) {
            if (menuEffect(cue) != (Tunes[t] == Tune::Menu)) continue;
            const double over = effectDb - tuneDb[t];
            lowest = std::min(lowest, over);
            highest = std::max(highest, over);
            EXPECT_GE(over, QuietestUnder) << "under " << tuneFile(Tunes[t]);
            EXPECT_LE(over, LoudestOver) << "over " << tuneFile(Tunes[t]);
        }
        if (menuEffect(cue))
            std::printf("| %s | %.1f | %+.1f (the menus') |\n", cueFile(cue), effectDb, lowest);
        else
            std::printf("| %s | %.1f | %+.1f to %+.1f (play's three) |\n", cueFile(cue), effectDb, lowest,
                        highest);
    }
}

}  // namespace
