/*
 * Reads a whole wave file into memory, turns its samples into floats and measures loudness over
 * ranges of frames. load() walks the chunks, taking the format from fmt and stopping at the first
 * data chunk; it must succeed before the measurements mean anything. Those take frame numbers,
 * which frameAt() gets from seconds, and onset() and lastSound() are built on rms().
 */
#include "wave_capture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

std::uint32_t u32(const unsigned char* p) {
    // The top byte is widened to unsigned first, as shifting it by 24 as an int could reach the
    // sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

bool WaveCapture::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (!in.eof() && !in) return error = "cannot read " + path, false;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(&bytes[8], "WAVE", 4) != 0)
        return error = "not a RIFF WAVE file", false;
    int bits = 0;
    bool isFloat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = &bytes[at];
        const std::uint32_t size = u32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && at + 8 + 16 <= bytes.size()) {
            std::uint16_t format = u16(chunk + 8);
            channels = u16(chunk + 10);
            rate = static_cast<int>(u32(chunk + 12));
            bits = u16(chunk + 22);
            // Extensible: the real format is the first two bytes of the sub-format GUID.
            if (format == 0xFFFE && at + 8 + 26 <= bytes.size()) format = u16(chunk + 32);
            isFloat = format == 3;
            if (!(format == 3 && bits == 32) && !(format == 1 && bits == 16))
                return error = "sample format " + std::to_string(format) + "/" + std::to_string(bits), false;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (channels <= 0) return error = "data before fmt", false;
            const std::size_t width = bits / 8;
            // A size of 0xFFFFFFFF is cut down to the bytes present. The next line drops a partial
            // frame: 5 stereo samples become 4.
            std::size_t count = std::min<std::size_t>(size, bytes.size() - at - 8) / width;
            count -= count % channels;
            samples.resize(count);
            const unsigned char* p = chunk + 8;
            for (std::size_t i = 0; i < count; ++i, p += width) {
                if (isFloat) {
                    const std::uint32_t raw = u32(p);
                    // Copies the bit pattern; an assignment would convert the integer's value
                    // instead.
                    std::memcpy(&samples[i], &raw, 4);
                } else {
                    // The signed cast makes 0x8000 come out as -32768, thus -1.
                    samples[i] = static_cast<std::int16_t>(u16(p)) / 32768.f;
                }
            }
            return true;
        }
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return error = "no data chunk", false;
}

std::size_t WaveCapture::frameAt(double seconds) const {
    // Negative times become frame 0 before the cast, which is undefined for a negative value.
    const double frame = std::max(0.0, seconds * rate);
    return std::min(frames(), static_cast<std::size_t>(frame));
}

double WaveCapture::rms(std::size_t from, std::size_t to) const {
    to = std::min(to, frames());
    // An empty range counts as silence and avoids dividing by zero.
    if (from >= to) return 0.0;
    double sum = 0.0;
    for (std::size_t i = from * channels; i < to * channels; ++i) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double((to - from) * channels));
}

double WaveCapture::peak(std::size_t from, std::size_t to) const {
    to = std::min(to, frames());
    double most = 0.0;
    for (std::size_t i = from * channels; i < to * channels; ++i)
        most = std::max(most, double(std::fabs(samples[i])));
    return most;
}

std::size_t WaveCapture::onset(std::size_t from, double level) const {
    // At 44100 a second this is 220 frames. At least 1, or the loop would never advance.
    const std::size_t window = std::max(1, rate / 200);
    for (std::size_t f = from; f + window <= frames(); f += window)
        if (rms(f, f + window) > level) return f;
    return frames();
}

std::size_t WaveCapture::lastSound(std::size_t from, std::size_t to, double level) const {
    const std::size_t window = std::max(1, rate / 200);
    std::size_t last = from;
    // Doesn't stop at a quiet window, so gaps within the sound are bridged. A remainder shorter
    // than a window is not looked at.
    for (std::size_t f = from; f + window <= std::min(to, frames()); f += window)
        if (rms(f, f + window) > level) last = f + window;
    return last;
}
