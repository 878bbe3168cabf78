#pragma once

#include <SFML/System/Vector3.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class AudioOutput;

// The game's own mixer, for a platform without SFML's audio (OpenAL): every playing source
// resampled to 44.1 kHz, placed in stereo and added up, then handed to the sound card. Its
// sources and listener copy the part of SFML's audio the audio manager uses, so the manager
// reads the same on every platform.
//
// Placement follows OpenAL's defaults, as SFML leaves them: a source farther than one unit
// from the listener is heard at 1 / distance; a mono source is panned by where it lies
// left or right of the listener (facing `direction`, y up), at equal power; a stereo one is
// played as it is.
namespace mix {

class SoundSource;

class Mixer {
public:
    static constexpr unsigned Rate = 44100;  // output frames a second

    // withOutput: open the sound card when the first source arrives. A mixer without one
    // is rendered by hand (tests).
    explicit Mixer(bool withOutput = false);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The program's mixer, with the sound card. Made at its first use, lives to the end.
    static Mixer& shared();

    // Whether the sound card is open (false before the first source, and without a card).
    bool outputOpen() const;

    // Adds the next `frames` frames of every playing source, 16-bit stereo interleaved,
    // and advances them.
    void render(std::int16_t* out, std::size_t frames);

    // The listener; each call takes the lock.
    void setGlobalVolume(float percent);
    float globalVolume() const;
    void setListenerPosition(const sf::Vector3f& position);
    sf::Vector3f listenerPosition() const;
    void setListenerDirection(const sf::Vector3f& direction);
    sf::Vector3f listenerDirection() const;

private:
    friend class SoundSource;
    friend class Sound;
    friend class Music;
    void attach(SoundSource* source);
    void detach(SoundSource* source);
    // Left and right gains of `source` as the listener hears it. Lock held.
    void gainsOf(const SoundSource& source, float gains[2]) const;

    mutable std::mutex lock;            // guards everything below and every attached source's state
    std::vector<SoundSource*> sources;  // borrowed: each detaches itself when destroyed
    std::vector<float> scratch;         // render's float sum, kept between calls
    float global = 100.f;
    sf::Vector3f position{0.f, 0.f, 0.f};
    sf::Vector3f direction{0.f, 0.f, -1.f};
    bool wantOutput;
    bool outputTried = false;
    std::unique_ptr<AudioOutput> output;  // owned; null without a card
};

}  // namespace mix
