#pragma once

#include <SFML/System/Time.hpp>
#include <SFML/System/Vector3.hpp>
#include <cstddef>
#include <cstdint>

#include "audio/mixer/Mixer.h"

namespace mix {

// What plays on the mixer: volume, place, loop and status, and the resampling to the
// mixer's rate. Sound (from a buffer) and Music (decoded as it plays) supply the frames.
// Every call takes the mixer's lock, so the output thread never sees a half-made change.
class SoundSource {
public:
    enum Status { Stopped, Paused, Playing };

    virtual ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    void play();   // from the start when stopped, from where it was when paused
    void pause();  // keeps the place
    void stop();   // back to the start
    Status getStatus() const;

    void setVolume(float percent);  // 0 silent, 100 as recorded
    float getVolume() const;
    void setPosition(float x, float y, float z);
    sf::Vector3f getPosition() const;
    void setRelativeToListener(bool relative);
    bool isRelativeToListener() const;
    void setLoop(bool loop);
    bool getLoop() const;

protected:
    explicit SoundSource(Mixer& on);

    // Mixer lock held in all of these.
    // Up to `frames` frames from the current place into `out` (channels() each); fewer at
    // the end. Never loops: the base does that through rewind().
    virtual std::size_t readFrames(float* out, std::size_t frames) = 0;
    virtual void rewind() = 0;
    virtual unsigned rate() const = 0;      // 0: nothing to play
    virtual unsigned channels() const = 0;  // 1 or 2
    // Back to the first frame, the resampler's history too.
    void restart();
    // Frames handed to the resampler since the start, at the source's rate.
    std::uint64_t framesRead() const { return consumed; }
    void setFramesRead(std::uint64_t frames);

    Mixer& mixer;

private:
    friend class Mixer;
    // Adds `frames` output frames at `gains` into `out` (stereo floats). False once the
    // source has ended.
    bool mixInto(float* out, std::size_t frames, const float gains[2]);
    // The next source frame into `next`; false at the end (after looping, if it loops).
    bool advance();

    Status status = Stopped;
    float volume = 100.f;
    sf::Vector3f position{0.f, 0.f, 0.f};
    bool relative = false;
    bool loop = false;
    // Linear resampling between the frame before and the frame after the output position.
    float previous[2] = {0.f, 0.f};
    float next[2] = {0.f, 0.f};
    double phase = 1.0;  // 1: `next` must be read before the first frame
    bool primed = false;
    std::uint64_t consumed = 0;
};

}  // namespace mix
