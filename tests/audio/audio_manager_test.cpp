/*
 * Checks the audio manager against real files and the audio library's own sources. The suite
 * writes two files once, a playable tone and a bogus wave, and the tests load them by path. Each
 * test gets a fresh manager, so ids start at 0 every time and the expected numbers follow from the
 * order of loads within that test. Results are checked twice where it matters: by what the manager
 * returns, and by the state of the source or list entry behind the id.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/gtc/constants.hpp>
#include <limits>
#include <random>
#include <string>

#include "audio/AudioManager.h"

namespace {

// Writes a 16-bit mono PCM WAV of `seconds` of a 440 Hz tone at 8000 samples per second.
void writeWav(const std::string& path, float seconds) {
    // One second gives 8000 samples, and at two bytes each 16000 data bytes.
    const std::uint32_t rate = 8000;
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // WAV numbers are little-endian; shifting the bytes out one by one gives that order on any
    // host. The rate 8000 is 0x1F40 and goes out as 40 1F 00 00.
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&out](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk with
    // its header and 8 for the data header make 36, so a one second file says 16036.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);  // format chunk size
    u16(1);   // PCM
    u16(1);   // mono
    u32(rate);
    u32(rate * 2);  // bytes per second
    u16(2);         // bytes per frame
    u16(16);        // bits per sample
    out.write("data", 4);
    u32(dataBytes);
    // The sine swings below zero, so it is cast to a signed 16-bit value first; converting a
    // negative float straight to unsigned would be undefined. The second cast keeps the bits.
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159265f * 440 / rate))));
}

class AudioManagerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
#ifndef QV_OWN_MIXER
        // Has to come before the first source opens a device, as OpenAL Soft has read the variable
        // by then.
        setenv("ALSOFT_DRIVERS", "null", 0);  // no sound card needed; an explicit setting wins
#endif
        const auto dir = std::filesystem::temp_directory_path();
        // The random tag keeps test runs going on side by side from writing or deleting each
        // other's files.
        const std::string tag = "qv_audio_" + std::to_string(std::random_device()());
        tonePath = (dir / (tag + "_tone.wav")).string();
        garbagePath = (dir / (tag + "_garbage.wav")).string();
        writeWav(tonePath, 1.f);
        // The file opens and begins like a wave, but bytes 8 to 11 read " not" instead of "WAVE",
        // so loading fails on content, not on a missing path. The temporary stream closes at the
        // end of the statement, which flushes the text.
        std::ofstream(garbagePath) << "RIFF but not really a wave file";
    }
    static void TearDownTestSuite() {
        std::filesystem::remove(tonePath);
        std::filesystem::remove(garbagePath);
    }

    // The audio-library source behind `id`, found the way a caller could see it.
    snd::SoundSource* sourceOf(int id) {
        // Ids are shared by both lists, so at most one entry matches and the search order does not
        // matter. The pointer leads into the manager's entry and is good only while that entry
        // stays loaded.
        for (SoundEntry* s : manager.sounds)
            if (s->id == id) return &s->sound;
        for (MusicEntry* m : manager.musics)
            if (m->id == id) return &m->music;
        return nullptr;
    }

    static std::string tonePath;
    static std::string garbagePath;
    AudioManager manager;
};

std::string AudioManagerTest::tonePath;
std::string AudioManagerTest::garbagePath;

TEST_F(AudioManagerTest, SoundsAndMusicShareOneIdSequence) {
    EXPECT_EQ(manager.loadSound(tonePath), 0);
    // A failed load between two good ones: the music after it still gets 1, so the failure used up
    // no number.
    EXPECT_EQ(manager.loadSound("/no/such/dir/missing.wav"), -1);
    EXPECT_EQ(manager.loadMusic(tonePath), 1);
    EXPECT_EQ(manager.nextId, 2);
    ASSERT_EQ(manager.sounds.size(), 1u);
    ASSERT_EQ(manager.musics.size(), 1u);
    EXPECT_EQ(manager.sounds[0]->id, 0);
    EXPECT_EQ(manager.musics[0]->id, 1);
    // A sound refers to its buffer by address, so both live in one entry and must go together.
    EXPECT_EQ(manager.sounds[0]->sound.getBuffer(), &manager.sounds[0]->buffer);
    EXPECT_FALSE(manager.sounds[0]->sound.isRelativeToListener());
    EXPECT_FALSE(manager.musics[0]->music.isRelativeToListener());
}

TEST_F(AudioManagerTest, FailedLoadsKeepNothingAndUseNoId) {
    for (const std::string& bad : {std::string("/no/such/dir/missing.ogg"), garbagePath}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(manager.loadSound(bad), -1);
        EXPECT_EQ(manager.loadMusic(bad), -1);
    }
    EXPECT_TRUE(manager.sounds.empty());
    EXPECT_TRUE(manager.musics.empty());
    EXPECT_EQ(manager.loadMusic(tonePath), 0);
}

TEST_F(AudioManagerTest, RemovedIdNamesNothingAndIsNeverReused) {
    ASSERT_EQ(manager.loadSound(tonePath), 0);
    ASSERT_EQ(manager.loadMusic(tonePath), 1);
    ASSERT_EQ(manager.loadSound(tonePath), 2);
    // Started first, so that the removal below hits a sound that was just set playing.
    ASSERT_TRUE(manager.play(0));

    EXPECT_TRUE(manager.remove(0));
    EXPECT_FALSE(manager.play(0));
    EXPECT_FALSE(manager.remove(0));
    ASSERT_EQ(manager.sounds.size(), 1u);
    // Id 2 now sits at index 0: an id is not a position in the list.
    EXPECT_EQ(manager.sounds[0]->id, 2);
    EXPECT_EQ(manager.loadSound(tonePath), 3);

    EXPECT_TRUE(manager.remove(1));  // a music
    EXPECT_TRUE(manager.musics.empty());
    EXPECT_TRUE(manager.play(2));
    EXPECT_EQ(manager.loadMusic(tonePath), 4);
}

TEST_F(AudioManagerTest, UnknownIdDoesNothing) {
    ASSERT_EQ(manager.loadSound(tonePath), 0);
    ASSERT_EQ(manager.loadMusic(tonePath), 1);
    // -1 is what a failed load returns, 2 is the id the next load would get, and 99 is far past
    // both.
    for (int id : {-1, 2, 99}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(manager.play(id));
        EXPECT_FALSE(manager.stop(id));
        EXPECT_FALSE(manager.setVolume(id, 10.f));
        EXPECT_FALSE(manager.setPosition(id, glm::vec3(1.f)));
        EXPECT_FALSE(manager.setRelativeToListener(id, true));
        EXPECT_FALSE(manager.remove(id));
    }
    EXPECT_EQ(manager.sounds.size(), 1u);
    EXPECT_EQ(manager.musics.size(), 1u);
}

TEST_F(AudioManagerTest, OperationsReachTheSourceOfEitherKind) {
    ASSERT_EQ(manager.loadSound(tonePath), 0);
    ASSERT_EQ(manager.loadMusic(tonePath), 1);
    manager.sounds[0]->sound.setLoop(true);  // keeps "playing" true however slow the machine is
    manager.musics[0]->music.setLoop(true);
    for (int id : {0, 1}) {
        SCOPED_TRACE(id);
        snd::SoundSource* source = sourceOf(id);
        ASSERT_NE(source, nullptr);

        EXPECT_TRUE(manager.setPosition(id, glm::vec3(1.f, 2.f, 3.f)));
        const sf::Vector3f p = source->getPosition();
        EXPECT_EQ(p.x, 1.f);
        EXPECT_EQ(p.y, 2.f);
        EXPECT_EQ(p.z, 3.f);

        // Compared with a tolerance, since a volume may come back through a gain of 0 to 1 and
        // lose a little in rounding.
        EXPECT_TRUE(manager.setVolume(id, 50.f));
        EXPECT_NEAR(source->getVolume(), 50.f, 1e-3f);

        EXPECT_TRUE(manager.setRelativeToListener(id, true));
        EXPECT_TRUE(source->isRelativeToListener());

        EXPECT_TRUE(manager.play(id));
        EXPECT_EQ(source->getStatus(), snd::SoundSource::Playing);
        EXPECT_TRUE(manager.stop(id));
        EXPECT_EQ(source->getStatus(), snd::SoundSource::Stopped);
    }
}

TEST_F(AudioManagerTest, VolumeIsClampedToPercent) {
    ASSERT_EQ(manager.loadSound(tonePath), 0);
    const struct {
        float given, expected;
    } cases[] = {{42.f, 42.f}, {-5.f, 0.f}, {150.f, 100.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}};
    // Out-of-range values are corrected, not refused, so the call still returns true. NaN compares
    // false with both bounds and would slip through a plain clamp; it has to end as silence.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        ASSERT_TRUE(manager.setVolume(0, c.given));
        EXPECT_NEAR(manager.sounds[0]->sound.getVolume(), c.expected, 1e-3f);
    }
}

TEST_F(AudioManagerTest, ClearDestroysEverythingAndIdsGoOn) {
    ASSERT_EQ(manager.loadSound(tonePath), 0);
    ASSERT_EQ(manager.loadMusic(tonePath), 1);
    ASSERT_TRUE(manager.play(1));
    manager.clear();
    EXPECT_TRUE(manager.sounds.empty());
    EXPECT_TRUE(manager.musics.empty());
    EXPECT_FALSE(manager.play(0));
    // The count goes on at 2, so an id kept from before the clear cannot name a new sound.
    EXPECT_EQ(manager.loadSound(tonePath), 2);
}

TEST_F(AudioManagerTest, ListenerFacesOrientationAppliedToMinusZ) {
    // The quaternion constructor takes w first, so (1, 0, 0, 0) is no rotation.
    const struct {
        const char* name;
        glm::quat orientation;
        glm::vec3 direction;
    } cases[] = {
        {"identity", glm::quat(1.f, 0.f, 0.f, 0.f), {0.f, 0.f, -1.f}},
        // A quarter turn to the left about +y turns -z into -x (the inverse would give +x).
        {"quarter turn about y",
         glm::angleAxis(glm::half_pi<float>(), glm::vec3(0.f, 1.f, 0.f)),
         {-1.f, 0.f, 0.f}},
    };
    // A live source keeps the audio device open; without one the audio library complains
    // (harmlessly) on its error output once an earlier device has been closed.
    ASSERT_EQ(manager.loadSound(tonePath), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager.setListener(glm::vec3(4.f, 5.f, 6.f), c.orientation);
        // The listener is global to the audio library, so it is read back without going through
        // the manager.
        const sf::Vector3f p = snd::Listener::getPosition();
        EXPECT_EQ(p.x, 4.f);
        EXPECT_EQ(p.y, 5.f);
        EXPECT_EQ(p.z, 6.f);
        const sf::Vector3f d = snd::Listener::getDirection();
        EXPECT_NEAR(d.x, c.direction.x, 1e-6f);
        EXPECT_NEAR(d.y, c.direction.y, 1e-6f);
        EXPECT_NEAR(d.z, c.direction.z, 1e-6f);
    }
}

}  // namespace

namespace {

// On some systems a directory opens like a file and fails only when read, so a successful open
// proves nothing.
TEST_F(AudioManagerTest, ADirectoryIsNoSoundNorMusic) {
    const std::string dir = std::filesystem::temp_directory_path().string();
    EXPECT_EQ(manager.loadSound(dir), -1);
    EXPECT_EQ(manager.loadMusic(dir), -1);
    EXPECT_EQ(manager.loadSound(tonePath), 0);
}

TEST_F(AudioManagerTest, PausedMusicResumesWhereItWas) {
    ASSERT_EQ(manager.loadMusic(tonePath), 0);
    // Looping keeps the one second tone from ending by itself, so the status depends on the calls
    // and not on the machine's speed.
    ASSERT_TRUE(manager.setLoop(0, true));
    EXPECT_TRUE(manager.musics[0]->music.getLoop());
    ASSERT_TRUE(manager.play(0));
    EXPECT_TRUE(manager.playing(0));
    ASSERT_TRUE(manager.pause(0));
    EXPECT_FALSE(manager.playing(0));
    EXPECT_EQ(manager.musics[0]->music.getStatus(), snd::SoundSource::Paused);
    // Moved to the middle while paused: a play that restarted the tune would report an offset near
    // 0, while a resume reports 0.5 or a little more.
    manager.musics[0]->music.setPlayingOffset(sf::seconds(0.5f));
    ASSERT_TRUE(manager.play(0));
    EXPECT_GE(manager.musics[0]->music.getPlayingOffset().asSeconds(), 0.5f);
    EXPECT_FALSE(manager.pause(7));
    EXPECT_FALSE(manager.setLoop(7, true));
    EXPECT_FALSE(manager.playing(7));
}

}  // namespace
