/*
 * Holds decoded samples in `SoundBuffer` and plays them through `Sound`, which keeps only a
 * pointer to the buffer and its own frame cursor. Several sounds can therefore play one buffer at
 * different places.
 */
#include "audio/mixer/Sound.h"

#include <iostream>

namespace mix {

bool SoundBuffer::loadFromFile(const std::string& path) {
    // Decoding into a local keeps the old samples when the file fails.
    Samples decoded;
    std::string why;
    if (!decodeFile(path, decoded, why)) {
        std::cerr << "Failed to load sound buffer from file \"" << path << "\" (" << why << ")" << std::endl;
        return false;
    }
    samples = std::move(decoded);
    return true;
}

bool SoundBuffer::loadFromSamples(const std::int16_t* data, std::uint64_t count, unsigned channels,
                                  unsigned rate) {
    // A count that does not fill whole frames is refused, such as 5 samples for stereo, and the
    // old samples stay.
    if (channels < 1 || channels > 2 || rate == 0 || count % channels != 0) return false;
    samples.rate = rate;
    samples.channels = channels;
    samples.data.assign(data, data + count);
    return true;
}

Sound::~Sound() {
    stop();  // the mixer lets go of it before the members go
}

void Sound::setBuffer(const SoundBuffer& newBuffer) {
    // `stop` locks the mixer itself, so it has to finish before the lock below is taken.
    stop();
    const std::lock_guard<std::mutex> hold(mixer.lock);
    buffer = &newBuffer;
    cursor = 0;
}

const SoundBuffer* Sound::getBuffer() const {
    const std::lock_guard<std::mutex> hold(mixer.lock);
    return buffer;
}

std::size_t Sound::readFrames(float* out, std::size_t frames) {
    if (!buffer) return 0;
    const unsigned ch = buffer->getChannelCount();
    std::size_t done = 0;
    // `cursor` counts frames, not samples: at 3 in a stereo buffer, samples 6 and 7 are read.
    for (; done < frames && cursor < buffer->getFrameCount(); ++done, ++cursor)
        for (unsigned c = 0; c < ch; ++c)
            out[done * ch + c] = buffer->getSamples()[cursor * ch + c] / 32768.f;
    return done;
}

}  // namespace mix
