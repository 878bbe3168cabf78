#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Whole sound files decoded to 16-bit samples for the game's own mixer: RIFF WAV with
// 8- or 16-bit PCM, and Ogg Vorbis (libvorbisfile). One or two channels.
namespace mix {

struct Samples {
    unsigned rate = 0;               // frames a second
    unsigned channels = 0;           // 1 or 2
    std::vector<std::int16_t> data;  // interleaved
};

// Decodes the file at `path` (a UTF-8 name); false with a few words in `why`.
bool decodeFile(const std::string& path, Samples& out, std::string& why);
// A WAV file's bytes; false with `why` for anything but PCM of 8 or 16 bits, 1 or 2 channels.
bool decodeWav(const std::vector<unsigned char>& bytes, Samples& out, std::string& why);

}  // namespace mix
