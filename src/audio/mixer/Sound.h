#pragma once

#include <string>

#include "audio/mixer/Decoders.h"
#include "audio/mixer/SoundSource.h"

namespace mix {

// A whole sound file decoded into memory.
class SoundBuffer {
public:
    // False, with a line on standard error, when the file cannot be read or decoded.
    bool loadFromFile(const std::string& path);
    // `count` interleaved samples of `channels` (1 or 2) at `rate`; false for other shapes.
    bool loadFromSamples(const std::int16_t* data, std::uint64_t count, unsigned channels, unsigned rate);
    unsigned getSampleRate() const { return samples.rate; }
    unsigned getChannelCount() const { return samples.channels; }
    // Frames (a sample per channel each).
    std::size_t getFrameCount() const {
        return samples.channels ? samples.data.size() / samples.channels : 0;
    }
    const std::int16_t* getSamples() const { return samples.data.data(); }

private:
    Samples samples;
};

// Plays a buffer, which must outlive it (or be set to another first).
class Sound : public SoundSource {
public:
    explicit Sound(Mixer& on = Mixer::shared()) : SoundSource(on) {}
    ~Sound() override;

    void setBuffer(const SoundBuffer& buffer);
    const SoundBuffer* getBuffer() const;

private:
    std::size_t readFrames(float* out, std::size_t frames) override;
    void rewind() override { cursor = 0; }
    unsigned rate() const override { return buffer ? buffer->getSampleRate() : 0; }
    unsigned channels() const override { return buffer ? buffer->getChannelCount() : 1; }

    const SoundBuffer* buffer = nullptr;  // borrowed
    std::size_t cursor = 0;               // next frame
};

}  // namespace mix
