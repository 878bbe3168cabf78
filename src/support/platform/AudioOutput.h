#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The sound card as a stream of 16-bit stereo frames pulled by a thread of its own.
// Windows: waveOut (winmm). Linux has none here: the game plays through SFML's audio there.
class AudioOutput {
public:
    // Called on the output's own thread for the next `frames` frames (left, right, left,
    // ...), about every 20 ms while the output lives.
    using Fill = std::function<void(std::int16_t* frames, std::size_t count)>;

    virtual ~AudioOutput() = default;  // stops the thread; `fill` is never called after

    // The default device at `rate` frames a second, or null with the reason in `why`.
    static std::unique_ptr<AudioOutput> open(unsigned rate, Fill fill, std::string& why);
};
