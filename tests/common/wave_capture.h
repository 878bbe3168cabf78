#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What OpenAL Soft's wave writer recorded: a WAVE_FORMAT_EXTENSIBLE file of 32-bit float
// (or 16-bit) samples, interleaved. While the device is open its size fields are still
// 0xFFFFFFFF, so the data is read to the end of the file, whole frames only.
struct WaveCapture {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, full scale = 1

    // False, with `error` set, when the file cannot be read or is no wave file this reads.
    bool load(const std::string& path, std::string& error);
    // Number of frames (one sample per channel).
    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
    // Frame at `seconds`, clamped to the capture.
    std::size_t frameAt(double seconds) const;
    // Root mean square over all channels of frames [from, to).
    double rms(std::size_t from, std::size_t to) const;
    // Largest magnitude in frames [from, to).
    double peak(std::size_t from, std::size_t to) const;
    // Start of the first 5 ms window at or after frame `from` whose RMS is above `level`;
    // frames() when there is none.
    std::size_t onset(std::size_t from, double level) const;
    // End of the last 5 ms window in [from, to) whose RMS is above `level`; `from` if none.
    std::size_t lastSound(std::size_t from, std::size_t to, double level) const;
};
