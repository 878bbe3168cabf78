#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An Ogg Vorbis stream decoded from bytes in memory (libvorbisfile), a block at a time.
namespace mix {

class OggFile {
public:
    OggFile();
    ~OggFile();
    OggFile(const OggFile&) = delete;
    OggFile& operator=(const OggFile&) = delete;

    // False with `why` when the bytes are not Vorbis of one or two channels.
    bool open(std::vector<unsigned char> bytes, std::string& why);
    unsigned rate() const;
    unsigned channels() const;
    // Up to `frames` interleaved frames from where the stream is; 0 at its end.
    std::size_t read(std::int16_t* out, std::size_t frames);
    // Moves to `frame` from the start (clamped to the end).
    void seek(std::uint64_t frame);

    struct State;  // the bytes and the decoder; vorbisfile's callbacks reach it

private:
    std::unique_ptr<State> state;  // owned; holds the bytes and the decoder
};

}  // namespace mix
