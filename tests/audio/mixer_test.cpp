// The game's own mixer (the Windows build's audio), rendered by hand: what a source adds
// to the output, where it is placed, how it ends, loops, pauses and resumes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/mixer/Decoders.h"
#include "audio/mixer/Music.h"
#include "audio/mixer/Sound.h"

namespace {

// The square root of one half: left and right each carry half the power, as 0.7071 squared, taken
// twice, adds up to 1.
constexpr float Centre = 0.70710678f;  // a mono source straight ahead, at equal power

// `frames` frames of one channel holding `value` (a 16-bit sample).
std::vector<std::int16_t> steady(std::size_t frames, std::int16_t value) {
    return std::vector<std::int16_t>(frames, value);
}

// Googletest builds a new fixture for each test, so listener, volumes and position start afresh. A
// test's sounds are locals of its body, destroyed before the mixer they were made with.
class MixerTest : public testing::Test {
protected:
    // The next `frames` output frames, left and right interleaved, as floats.
    std::vector<float> render(std::size_t frames) {
        std::vector<std::int16_t> out(frames * 2);
        // Each call carries the mixer on from where the last one ended, so successive renders are
        // consecutive stretches of one output. Within a result, frame f has its left sample at 2 *
        // f and its right at 2 * f + 1.
        mixer.render(out.data(), frames);
        std::vector<float> result(out.size());
        // Dividing by 32767 makes the largest 16-bit sample exactly 1, which the clipping test
        // compares with.
        for (std::size_t i = 0; i < out.size(); ++i) result[i] = out[i] / 32767.f;
        return result;
    }

    mix::Mixer mixer;  // no sound card: rendered by the test alone
};

TEST_F(MixerTest, ASoundPlaysItsSamplesOnceThenStops) {
    const auto samples = steady(1000, 16384);  // half scale
    mix::SoundBuffer buffer;
    ASSERT_TRUE(buffer.loadFromSamples(samples.data(), samples.size(), 1, mix::Mixer::Rate));
    mix::Sound sound(mixer);
    sound.setBuffer(buffer);
    EXPECT_EQ(sound.getStatus(), mix::SoundSource::Stopped);
    EXPECT_TRUE(render(10)[0] == 0.f) << "nothing plays before play()";

    sound.play();
    // 1500 frames take in the whole sound and 500 frames after it, so one render shows both the
    // steady part (frame 990) and the silence (frame 1200).
    const std::vector<float> out = render(1500);
    EXPECT_NEAR(out[0], 0.5f * Centre, 1e-3f);
    EXPECT_NEAR(out[1], 0.5f * Centre, 1e-3f);
    EXPECT_NEAR(out[2 * 990], 0.5f * Centre, 1e-3f);
    EXPECT_EQ(out[2 * 1200], 0.f) << "silent after its end";
    EXPECT_EQ(sound.getStatus(), mix::SoundSource::Stopped);
}

TEST_F(MixerTest, ASlowerRateIsStretchedToTheOutputRate) {
    // 22 050 frames a second (the game's files): each lasts two output frames.
    std::vector<std::int16_t> ramp(1000);
    // On a ramp the value tells the position; the largest, 999 * 20 = 19980, still fits 16 bits.
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::int16_t>(i * 20);
    mix::SoundBuffer buffer;
    ASSERT_TRUE(buffer.loadFromSamples(ramp.data(), ramp.size(), 1, mix::Mixer::Rate / 2));
    mix::Sound sound(mixer);
    sound.setBuffer(buffer);
    sound.play();
    // Stops 100 output frames short of the end, so the status must still be Playing; the 200
    // rendered below run past it.
    const std::vector<float> out = render(1900);
    EXPECT_EQ(sound.getStatus(), mix::SoundSource::Playing) << "1000 frames at half rate last 2000";
    // Halfway between two samples the output lies halfway between them.
    const float between = out[2 * 201] / Centre * 32767.f;
    // Output frame 201 falls at position 100.5 of the ramp, between 2000 and 2020, so 2010 is
    // expected. The tolerance covers 16-bit rounding, which dividing by Centre enlarges.
    EXPECT_NEAR(between, (100 * 20 + 101 * 20) / 2.f, 2.f);
    render(200);
    EXPECT_EQ(sound.getStatus(), mix::SoundSource::Stopped);
}

TEST_F(MixerTest, LoopsPausesResumesAndRestarts) {
    std::vector<std::int16_t> ramp(100);
    // Starts at 100, not 0, so that the first sample can be told from silence.
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::int16_t>(100 + i * 100);
    mix::SoundBuffer buffer;
    ASSERT_TRUE(buffer.loadFromSamples(ramp.data(), ramp.size(), 1, mix::Mixer::Rate));
    mix::Sound sound(mixer);
    sound.setBuffer(buffer);
    // Undoes the centre gain and the float scale to get back the ramp's own value, from the left
    // channel. It holds only while the sound is left unplaced, straight ahead.
    const auto sampleAt = [&](const std::vector<float>& out, std::size_t frame) {
        return std::lround(out[2 * frame] / Centre * 32767.f);
    };

    sound.setLoop(true);
    sound.play();
    // Two whole rounds of 100 frames and half of a third; frame 205 is therefore the ramp's sample
    // 5, worth 600.
    std::vector<float> out = render(250);
    EXPECT_EQ(sound.getStatus(), mix::SoundSource::Playing);
    EXPECT_NEAR(sampleAt(out, 205), 100 + 5 * 100, 2) << "round again from the start";

    sound.pause();
    EXPECT_EQ(render(50)[0], 0.f) << "paused: silent";
    sound.play();  // resumes where it was, 50 frames into its third round
    // The 50 silent frames must not have moved the place: sample 50 is worth 5100.
    EXPECT_NEAR(sampleAt(render(1), 0), 100 + 50 * 100, 2);

    // Unlike play() after a pause, play() on a playing sound goes back to the first sample;
    // carrying on would give sample 51, worth 5200.
    sound.play();  // playing again starts over
    EXPECT_NEAR(sampleAt(render(1), 0), 100, 2);
    // Stopping forgets the place where pausing keeps it: the next frame is worth 100 again, not
    // the 200 of sample 1.
    sound.stop();
    sound.play();
    EXPECT_NEAR(sampleAt(render(1), 0), 100, 2);
}

TEST_F(MixerTest, PlacesMonoSourcesAsOpenALDoes) {
    const auto samples = steady(64, 16384);
    mix::SoundBuffer buffer;
    ASSERT_TRUE(buffer.loadFromSamples(samples.data(), samples.size(), 1, mix::Mixer::Rate));
    // The expected gains combine direction and distance. Directly to one side, the other channel
    // gets nothing; ahead, both get Centre. Up to one unit away nothing is lost, beyond it the
    // gain is one over the distance: two units give 0.5, three units ahead give Centre / 3.
    const struct {
        const char* name;
        sf::Vector3f source;
        bool relative;
        sf::Vector3f listener, facing;
        float left, right;  // gains
    } cases[] = {
        {"ahead, within one unit",
         {0.f, 0.f, -0.5f},
         false,
         {0.f, 0.f, 0.f},
         {0.f, 0.f, -1.f},
         Centre,
         Centre},
        {"to the right", {1.f, 0.f, 0.f}, false, {0.f, 0.f, 0.f}, {0.f, 0.f, -1.f}, 0.f, 1.f},
        {"to the left, four units away: a quarter",
         {-4.f, 0.f, 0.f},
         false,
         {0.f, 0.f, 0.f},
         {0.f, 0.f, -1.f},
         0.25f,
         0.f},
        {"right of a listener elsewhere",
         {12.f, 5.f, 0.f},
         false,
         {10.f, 5.f, 0.f},
         {0.f, 0.f, -1.f},
         0.f,
         0.5f},
        {"the listener turned to face +x: +x is ahead",
         {3.f, 0.f, 0.f},
         false,
         {0.f, 0.f, 0.f},
         {1.f, 0.f, 0.f},
         Centre / 3,
         Centre / 3},
        {"relative: the listener's place is ignored",
         {0.f, 0.f, 0.f},
         true,
         {50.f, 0.f, 0.f},
         {0.f, 0.f, -1.f},
         Centre,
         Centre},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The mixer is shared by all the cases, so both listener settings are given each time;
        // otherwise the last case's would carry over.
        mixer.setListenerPosition(c.listener);
        mixer.setListenerDirection(c.facing);
        // Made anew for each case. Only 8 of its 64 frames are rendered, so the next case's gains
        // come out right only if destroying it takes it out of the mix.
        mix::Sound sound(mixer);
        sound.setBuffer(buffer);
        sound.setRelativeToListener(c.relative);
        sound.setPosition(c.source.x, c.source.y, c.source.z);
        sound.play();
        const std::vector<float> out = render(8);
        // Samples 8 and 9 are the left and right of frame 4; the factor 0.5 is the buffer's
        // half-scale value.
        EXPECT_NEAR(out[8], 0.5f * c.left, 2e-3f);
        EXPECT_NEAR(out[9], 0.5f * c.right, 2e-3f);
    }
}

TEST_F(MixerTest, VolumesScaleAndTheSumIsClippedNotWrapped) {
    // As stereo, 64 values make 32 frames, more than the 12 rendered in this test, so no check
    // meets the sound's end.
    const auto loud = steady(64, 30000);
    mix::SoundBuffer buffer;
    ASSERT_TRUE(buffer.loadFromSamples(loud.data(), loud.size(), 2, mix::Mixer::Rate));  // stereo: unplaced
    mix::Sound first(mixer), second(mixer);
    first.setBuffer(buffer);
    second.setBuffer(buffer);

    first.setVolume(50.f);
    first.play();
    // No Centre here: a stereo source keeps its channels as they are, and only the volume of 50
    // halves it, to about 0.458.
    EXPECT_NEAR(render(4)[0], 30000 / 32768.f * 0.5f, 1e-3f);

    mixer.setGlobalVolume(0.f);
    EXPECT_EQ(render(4)[0], 0.f);
    mixer.setGlobalVolume(100.f);

    first.setVolume(100.f);
    second.play();
    // Each source gives about 0.916, together 1.83. Clipping yields 32767, exactly 1; wrapping
    // 60000 into 16 bits would give -5536.
    EXPECT_FLOAT_EQ(render(4)[0], 1.f) << "two near-full sources add up past full scale";
}

TEST_F(MixerTest, MusicStreamsTheShippedLoopAndKeepsItsPlace) {
    mix::Music music(mixer);
    ASSERT_TRUE(music.openFromFile(std::string(QV_ASSETS_DIR) + "/MenuMusic.ogg"));
    music.setLoop(true);
    music.play();
    // Squares are summed so that positive and negative samples don't cancel out.
    double energy = 0.0;
    for (int block = 0; block < 20; ++block)
        for (float sample : render(1024)) energy += double(sample) * sample;
    EXPECT_GT(energy, 1.0) << "the loop is heard";
    // 20 480 output frames are 10 240 of the file's 22 050 a second.
    EXPECT_NEAR(music.getPlayingOffset().asSeconds(), 10240.0 / 22050.0, 0.01);

    music.pause();
    // Had the pause let the music run on, these frames would move it by 2048 / 22050, about 0.09
    // s, well outside the tolerance.
    render(4096);
    EXPECT_NEAR(music.getPlayingOffset().asSeconds(), 10240.0 / 22050.0, 0.01) << "a pause keeps the place";
    // The place is set while paused, and play() must go on from there. The 512 file frames that
    // follow last 0.023 s, more than the tolerance, so an offset stuck at 2 s fails as well.
    music.setPlayingOffset(sf::seconds(2.f));
    music.play();
    render(1024);
    EXPECT_NEAR(music.getPlayingOffset().asSeconds(), 2.0 + 512.0 / 22050.0, 0.01);
}

TEST(MixerDecoders, RefusesWhatIsNoSoundAndKeepsWhatACutFileHolds) {
    // A header for `channels` of `bits`, format tag `tag`, and `data` bytes of samples.
    const auto wav = [](unsigned tag, unsigned channels, unsigned bits, std::uint32_t announced,
                        std::size_t dataBytes) {
        std::vector<unsigned char> b;
        // Appends the low `bytes` bytes of v, lowest first, as RIFF stores its numbers.
        const auto put = [&b](std::uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
        };
        for (char c : std::string("RIFF")) b.push_back(static_cast<unsigned char>(c));
        // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8
        // for the data header make 36, plus the samples.
        put(36 + announced, 4);
        for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
        put(16, 4);
        put(tag, 2);
        put(channels, 2);
        put(22050, 4);
        put(22050 * channels * bits / 8, 4);
        put(channels * bits / 8, 2);
        put(bits, 2);
        for (char c : std::string("data")) b.push_back(static_cast<unsigned char>(c));
        put(announced, 4);
        // The size fields hold `announced`, but `dataBytes` decides what is really there; 4000
        // against 300 makes a file cut short.
        b.resize(b.size() + dataBytes, 0x10);
        return b;
    };
    // Dropping the last 8 bytes takes away the data chunk's name and size, leaving a file that
    // ends after fmt.
    std::vector<unsigned char> noData = wav(1, 1, 16, 0, 0);
    noData.resize(noData.size() - 8);
    // `samples` counts single values over all channels: 300 bytes of 16-bit mono hold 150. Only
    // whole frames count, so 7 bytes of 16-bit stereo hold one frame of 4 bytes, 2 samples, and
    // the other 3 bytes are dropped.
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        bool ok;
        std::size_t samples;
    } cases[] = {
        {"16-bit mono", wav(1, 1, 16, 200, 200), true, 100},
        {"8-bit stereo", wav(1, 2, 8, 200, 200), true, 200},
        {"cut short: what is there", wav(1, 1, 16, 4000, 300), true, 150},
        {"an odd byte left over", wav(1, 2, 16, 7, 7), true, 2},
        {"float samples", wav(3, 1, 32, 200, 200), false, 0},
        {"three channels", wav(1, 3, 16, 600, 600), false, 0},
        {"24 bits", wav(1, 1, 24, 300, 300), false, 0},
        {"no data chunk", noData, false, 0},
        {"not RIFF", std::vector<unsigned char>{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false,
         0},
        {"empty", {}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mix::Samples out;
        std::string why;
        EXPECT_EQ(mix::decodeWav(c.bytes, out, why), c.ok) << why;
        if (c.ok) {
            EXPECT_EQ(out.data.size(), c.samples);
        } else {
            // A refusal must come with a reason for the caller to show.
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST(MixerDecoders, FilesThatAreNoSoundFailToLoad) {
    mix::Mixer mixer;
    mix::SoundBuffer buffer;
    mix::Music music(mixer);
    const std::string assets = QV_ASSETS_DIR;
    // A file that isn't there, an image and a text file. The same buffer and music are tried with
    // each, and the buffer must still load a real sound afterwards.
    for (const std::string& path : {assets + "/Missing.wav", assets + "/Font.png", assets + "/Vert.shader"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(buffer.loadFromFile(path));
        EXPECT_FALSE(music.openFromFile(path));
    }
    EXPECT_TRUE(buffer.loadFromFile(assets + "/Jump.wav"));
    // The buffer reports the file's own rate, not the mixer's output rate.
    EXPECT_EQ(buffer.getSampleRate(), 22050u);
    EXPECT_TRUE(buffer.loadFromFile(assets + "/PlayMusic.ogg"))
        << "a whole Ogg file decodes into a buffer too";
    EXPECT_GT(buffer.getFrameCount(), 22050u);
}

}  // namespace
