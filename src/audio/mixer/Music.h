#pragma once

#include <memory>
#include <string>

#include "audio/mixer/Decoders.h"
#include "audio/mixer/OggFile.h"
#include "audio/mixer/SoundSource.h"

namespace mix {

// Ogg Vorbis decoded while it plays, a block at a time, from the file's bytes read at open
// (or a WAV file, decoded whole).
class Music : public SoundSource {
public:
    explicit Music(Mixer& on = Mixer::shared()) : SoundSource(on) {}
    ~Music() override;

    // False, with a line on standard error, when the file cannot be read or is no Vorbis.
    bool openFromFile(const std::string& path);
    sf::Time getPlayingOffset() const;
    void setPlayingOffset(sf::Time offset);

private:
    std::size_t readFrames(float* out, std::size_t frames) override;
    void rewind() override;
    unsigned rate() const override { return stream ? stream->rate() : wave.rate; }
    unsigned channels() const override {
        return stream ? stream->channels() : wave.channels ? wave.channels : 1;
    }

    std::unique_ptr<OggFile> stream;  // owned; null until an Ogg file is opened
    Samples wave;                     // a WAV file's frames, when one is open instead
    std::size_t waveAt = 0;
    std::int16_t block[2048] = {};  // decoded frames not yet read
    std::size_t blockFrames = 0, blockAt = 0;
};

}  // namespace mix
