/*
 * Keeps the play state of a source and resamples its frames to the mixer's rate, adding them to a
 * stereo output. `mixInto` pulls frames one by one through `advance`, which calls the subclass's
 * `readFrames` and handles looping. The public setters and getters lock the mixer; `mixInto`,
 * `advance` and `restart` do not, and need the lock held already.
 */
#include "audio/mixer/SoundSource.h"

namespace mix {

SoundSource::SoundSource(Mixer& on) : mixer(on) {
    mixer.attach(this);
}

SoundSource::~SoundSource() {
    mixer.detach(this);
}

void SoundSource::play() {
    const std::lock_guard<std::mutex> hold(mixer.lock);
    if (rate() == 0) return;
    if (status != Paused) restart();  // playing again starts over, as OpenAL's play does
    status = Playing;
}

void SoundSource::pause() {
    const std::lock_guard<std::mutex> hold(mixer.lock);
    if (status == Playing) status = Paused;
}

void SoundSource::stop() {
    const std::lock_guard<std::mutex> hold(mixer.lock);
    status = Stopped;
    restart();
}

SoundSource::Status SoundSource::getStatus() const {
    const std::lock_guard<std::mutex> hold(mixer.lock);
    return status;
}

void SoundSource::setVolume(float percent) {
    const std::lock_guard<std::mutex> hold(mixer.lock);
    volume = percent;
}

float SoundSource::getVolume() const {
    const std::lock_guard<std::mutex> hold(mixer.lock);
    return volume;
}

void SoundSource::setPosition(float x, float y, float z) {
    const std::lock_guard<std::mutex> hold(mixer.lock);
    position = {x, y, z};
}

sf::Vector3f SoundSource::getPosition() const {
    const std::lock_guard<std::mutex> hold(mixer.lock);
    return position;
}

void SoundSource::setRelativeToListener(bool isRelative) {
    const std::lock_guard<std::mutex> hold(mixer.lock);
    relative = isRelative;
}

bool SoundSource::isRelativeToListener() const {
    const std::lock_guard<std::mutex> hold(mixer.lock);
    return relative;
}

void SoundSource::setLoop(bool loops) {
    const std::lock_guard<std::mutex> hold(mixer.lock);
    loop = loops;
}

bool SoundSource::getLoop() const {
    const std::lock_guard<std::mutex> hold(mixer.lock);
    return loop;
}

void SoundSource::restart() {
    rewind();
    primed = false;
    phase = 0.0;
    consumed = 0;
}

// Unlike `restart` this does not rewind: the subclass has already moved its own place. Clearing
// `primed` makes `mixInto` read two new frames, so it never blends across the jump.
void SoundSource::setFramesRead(std::uint64_t frames) {
    primed = false;
    phase = 0.0;
    consumed = frames;
}

bool SoundSource::advance() {
    float frame[2] = {0.f, 0.f};
    if (readFrames(frame, 1) != 1) {
        if (!loop) return false;
        rewind();
        consumed = 0;
        // Tried only once after the rewind, so a looping source without frames ends instead of
        // spinning here.
        if (readFrames(frame, 1) != 1) return false;
    }
    ++consumed;
    next[0] = frame[0];
    // Mono goes to both sides, so the mixing code deals only with stereo.
    next[1] = channels() == 2 ? frame[1] : frame[0];
    return true;
}

bool SoundSource::mixInto(float* out, std::size_t frames, const float gains[2]) {
    // Source frames per output frame: 0.5 for a source at half the mixer's rate, which gives
    // phases 0, 0.5, 0 and so on.
    const double step = double(rate()) / Mixer::Rate;
    for (std::size_t i = 0; i < frames; ++i) {
        if (!primed) {
            if (!advance()) break;
            previous[0] = next[0];
            previous[1] = next[1];
            if (!advance()) break;
            phase = 0.0;
            primed = true;
        }
        const float t = static_cast<float>(phase);
        out[2 * i] += (previous[0] + (next[0] - previous[0]) * t) * gains[0];
        out[2 * i + 1] += (previous[1] + (next[1] - previous[1]) * t) * gains[1];
        phase += step;
        // A loop, since a fast source can skip frames: from phase 0 with a step of 2.5, two frames
        // are advanced and 0.5 remains.
        while (phase >= 1.0) {
            phase -= 1.0;
            previous[0] = next[0];
            previous[1] = next[1];
            if (!advance()) {
                status = Stopped;
                // Not `stop`, which would lock the mutex the caller already holds. Output written
                // so far stays in `out`.
                restart();
                return false;
            }
        }
    }
    // Both breaks above leave `primed` false, so a source that cannot supply its first two frames
    // stops here.
    if (!primed) {  // nothing (left) to play
        status = Stopped;
        restart();
        return false;
    }
    return true;
}

}  // namespace mix
