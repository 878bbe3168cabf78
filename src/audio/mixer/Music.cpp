/*
 * Plays one music file at a time through the mixer, either as an Ogg stream decoded block by block
 * or as WAV samples held whole. A non-null `stream` selects the Ogg path; otherwise `wave` is
 * used. Opening prepares the new file in locals and swaps it in under the mixer's lock, so a
 * failed open leaves the current music as it was. `readFrames` and `rewind` take no lock and rely
 * on the caller holding it.
 */
#include "audio/mixer/Music.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "support/platform/Files.h"

namespace mix {

Music::~Music() {
    stop();  // the mixer lets go of it before the members go
}

bool Music::openFromFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    std::string why;
    if (std::FILE* file = platform::openFile(path, "rb")) {
        unsigned char chunk[65536];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + got);
        std::fclose(file);
    } else {
        why = std::strerror(errno);
    }
    std::unique_ptr<OggFile> opened;
    Samples decoded;
    // An empty `why` means no step has failed yet; the check after this block relies on the same
    // rule.
    if (why.empty()) {
        if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
            opened = std::make_unique<OggFile>();
            if (!opened->open(std::move(bytes), why)) opened.reset();
        } else {
            decodeWav(bytes, decoded, why);
        }
    }
    if (!why.empty()) {
        std::cerr << "Failed to open music from file \"" << path << "\" (" << why << ")" << std::endl;
        return false;
    }
    // Must come before the lock: `stop` takes the same non-recursive mutex. It also zeroes the
    // frame count that `getPlayingOffset` reports.
    stop();
    const std::lock_guard<std::mutex> hold(mixer.lock);
    stream = std::move(opened);
    wave = std::move(decoded);
    blockFrames = blockAt = waveAt = 0;
    return true;
}

sf::Time Music::getPlayingOffset() const {
    const std::lock_guard<std::mutex> hold(mixer.lock);
    const unsigned frameRate = rate();
    return frameRate ? sf::seconds(static_cast<float>(double(framesRead()) / frameRate)) : sf::Time::Zero;
}

void Music::setPlayingOffset(sf::Time offset) {
    const std::lock_guard<std::mutex> hold(mixer.lock);
    if (rate() == 0) return;
    // Seconds to frames: 1.5 s at 44100 Hz is frame 66150.
    auto frame = static_cast<std::uint64_t>(offset.asSeconds() * rate());
    if (stream) {
        stream->seek(frame);
    } else {
        frame = std::min<std::uint64_t>(frame, wave.data.size() / channels());
        waveAt = static_cast<std::size_t>(frame);
    }
    // Drops what is left of the decoded block, or the next read would still play frames from the
    // old place.
    blockFrames = blockAt = 0;
    setFramesRead(frame);
}

void Music::rewind() {
    if (stream) stream->seek(0);
    blockFrames = blockAt = waveAt = 0;
}

std::size_t Music::readFrames(float* out, std::size_t frames) {
    const unsigned ch = channels();
    if (!stream) {
        std::size_t done = 0;
        // Only whole frames count: 5 stereo samples give 2 frames, and an empty `wave` gives none.
        for (; done < frames && (waveAt + 1) * ch <= wave.data.size(); ++done, ++waveAt)
            for (unsigned c = 0; c < ch; ++c) out[done * ch + c] = wave.data[waveAt * ch + c] / 32768.f;
        return done;
    }
    std::size_t done = 0;
    while (done < frames) {
        if (blockAt == blockFrames) {
            // Refills once the block is used up: 2048 samples hold 1024 stereo or 2048 mono
            // frames.
            blockFrames = stream->read(block, sizeof block / sizeof block[0] / ch);
            blockAt = 0;
            if (blockFrames == 0) break;
        }
        for (unsigned c = 0; c < ch; ++c) out[done * ch + c] = block[blockAt * ch + c] / 32768.f;
        ++blockAt;
        ++done;
    }
    return done;
}

}  // namespace mix
