/*
 * Turns a sound file into interleaved 16-bit samples. The whole file is read into memory first,
 * then its first four bytes, not its name, choose the decoder: "OggS" goes to OggFile, which is
 * drained block by block, and everything else is tried as WAV. Failures come back as false with a
 * short reason passed up through `why`.
 */
#include "audio/mixer/Decoders.h"

#include <cstdio>
#include <cstring>

#include "audio/mixer/OggFile.h"
#include "support/platform/Files.h"

namespace mix {

namespace {

// Bytes are joined lowest first, whatever the machine's own order. The top byte is widened to
// unsigned before its shift, as 128 or more would not fit a signed int.
std::uint32_t u32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t u16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

bool readAll(const std::string& path, std::vector<unsigned char>& bytes, std::string& why) {
    std::FILE* file = platform::openFile(path, "rb");
    if (!file) {
        why = std::strerror(errno);
        return false;
    }
    unsigned char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // fread gives 0 both at the end and on an error, so ferror tells them apart, and it must be
    // asked before the close.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) why = "cannot be read";
    return !failed;
}

}  // namespace

bool decodeWav(const std::vector<unsigned char>& bytes, Samples& out, std::string& why) {
    // Set ahead so that each early return carries a reason; cleared only on success.
    why = "not a PCM WAV file";
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    unsigned bits = 0;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        const std::size_t size = u32(chunk + 4);
        // Cannot wrap below zero, as the loop condition leaves at least the 8 header bytes.
        const std::size_t room = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && size <= room) {
            const unsigned tag = u16(chunk + 8);
            out.channels = u16(chunk + 10);
            out.rate = u32(chunk + 12);
            bits = u16(chunk + 22);
            if (tag != 1 || (bits != 8 && bits != 16) || out.channels < 1 || out.channels > 2 ||
                out.rate == 0 || out.rate > 384000)
                return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
            // A writer that never came back to fill in the size leaves it too large: take what is there.
            const std::size_t length = size < room ? size : room;
            const unsigned char* data = chunk + 8;
            // Leftover bytes and half frames are dropped: 15 bytes of 16-bit stereo make 7
            // samples, of which 6 are kept.
            const std::size_t samples = length / (bits / 8);
            out.data.resize(samples - samples % out.channels);
            // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            for (std::size_t i = 0; i < out.data.size(); ++i)
                out.data[i] = bits == 16 ? static_cast<std::int16_t>(u16(data + 2 * i))
                                         : static_cast<std::int16_t>((data[i] - 128) * 256);
            why.clear();
            return true;
        }
        at += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    return false;
}

bool decodeFile(const std::string& path, Samples& out, std::string& why) {
    std::vector<unsigned char> bytes;
    if (!readAll(path, bytes, why)) return false;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        OggFile ogg;
        if (!ogg.open(std::move(bytes), why)) return false;
        out.rate = ogg.rate();
        out.channels = ogg.channels();
        std::int16_t block[4096];
        std::size_t frames = 0;
        // The block holds 4096 samples, so a read asks for 4096 mono or 2048 stereo frames.
        while ((frames = ogg.read(block, sizeof block / sizeof block[0] / out.channels)) > 0)
            out.data.insert(out.data.end(), block, block + frames * out.channels);
        return true;
    }
    return decodeWav(bytes, out, why);
}

}  // namespace mix
