/*
 * Adds up the playing sources into one stereo stream for the sound card. Sources attach
 * themselves, and the first to do so on a mixer that wants output opens the card, whose thread
 * then calls render. Render works out two gains per source from its place and the listener's, lets
 * the source add its frames to a float sum, and converts that sum to 16 bits. One lock covers
 * sources, listener and render, so a change falls between two blocks, not inside one.
 */
#include "audio/mixer/Mixer.h"

#include <algorithm>
#include <cmath>

#include "audio/mixer/SoundSource.h"
#include "support/platform/AudioOutput.h"

namespace mix {

namespace {

float length(const sf::Vector3f& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

}  // namespace

Mixer::Mixer(bool withOutput) : wantOutput(withOutput) {}

Mixer::~Mixer() {
    output.reset();  // its thread renders no more
}

Mixer& Mixer::shared() {
    static Mixer program(true);
    return program;
}

bool Mixer::outputOpen() const {
    const std::lock_guard<std::mutex> hold(lock);
    return output != nullptr;
}

void Mixer::attach(SoundSource* source) {
    bool openNow = false;
    {
        const std::lock_guard<std::mutex> hold(lock);
        sources.push_back(source);
        // Decided and marked under the lock, so only one attach tries to open the card, and a
        // failed try is not repeated.
        openNow = wantOutput && !outputTried;
        outputTried = outputTried || openNow;
    }
    if (!openNow) return;
    // Opened outside the lock: the output's thread renders at once.
    std::string why;
    auto opened = AudioOutput::open(
        Rate, [this](std::int16_t* out, std::size_t frames) { render(out, frames); }, why);
    const std::lock_guard<std::mutex> hold(lock);
    output = std::move(opened);
}

void Mixer::detach(SoundSource* source) {
    // Waits for a render in progress, so once this returns the mixer no longer touches the source
    // and it can be destroyed.
    const std::lock_guard<std::mutex> hold(lock);
    sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

void Mixer::gainsOf(const SoundSource& source, float gains[2]) const {
    sf::Vector3f place = source.position;
    if (!source.relative) place -= position;
    const float distance = length(place);
    // OpenAL's inverse distance, clamped, with reference distance 1 and rolloff 1.
    float gain = global / 100.f * source.volume / 100.f;
    // At distance 2 with both volumes at 100 the gain is 0.5; within distance 1 it stays at 1.
    if (distance > 1.f) gain /= distance;
    // Distance 0 has no side and would divide by zero below, so a mono source there gets the
    // centre gains, about 0.707 each.
    if (source.channels() == 2 || distance == 0.f) {
        const float each = source.channels() == 2 ? gain : gain * std::sqrt(0.5f);
        gains[0] = gains[1] = each;
        return;
    }
    // Left or right of the listener: relative places are in the listener's own frame.
    float across = place.x / distance;
    if (!source.relative) {
        // right = direction x up, up = +y
        sf::Vector3f right(-direction.z, 0.f, direction.x);
        const float size = length(right);
        right = size > 0.f ? right / size : sf::Vector3f(1.f, 0.f, 0.f);
        across = (place.x * right.x + place.y * right.y + place.z * right.z) / distance;
    }
    across = std::clamp(across, -1.f, 1.f);
    // The squares of the two gains add up to gain squared, so loudness holds as a source moves
    // across: at 0.6 to the right, left is 0.447 and right 0.894 of the gain.
    gains[0] = gain * std::sqrt((1.f - across) / 2.f);
    gains[1] = gain * std::sqrt((1.f + across) / 2.f);
}

void Mixer::render(std::int16_t* out, std::size_t frames) {
    const std::lock_guard<std::mutex> hold(lock);
    // Two floats a frame, zeroed each time because sources add to what is there.
    scratch.assign(frames * 2, 0.f);
    for (SoundSource* source : sources) {
        if (source->status != SoundSource::Playing) continue;
        float gains[2];
        gainsOf(*source, gains);
        source->mixInto(scratch.data(), frames, gains);
    }
    // Summed sources can pass full scale, so the sum is clamped first: 1.5 becomes 32767 rather
    // than wrapping round to a negative sample.
    for (std::size_t i = 0; i < frames * 2; ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(scratch[i], -1.f, 1.f) * 32767.f));
}

void Mixer::setGlobalVolume(float percent) {
    const std::lock_guard<std::mutex> hold(lock);
    global = percent;
}

float Mixer::globalVolume() const {
    const std::lock_guard<std::mutex> hold(lock);
    return global;
}

void Mixer::setListenerPosition(const sf::Vector3f& at) {
    const std::lock_guard<std::mutex> hold(lock);
    position = at;
}

sf::Vector3f Mixer::listenerPosition() const {
    const std::lock_guard<std::mutex> hold(lock);
    return position;
}

void Mixer::setListenerDirection(const sf::Vector3f& towards) {
    const std::lock_guard<std::mutex> hold(lock);
    direction = towards;
}

sf::Vector3f Mixer::listenerDirection() const {
    const std::lock_guard<std::mutex> hold(lock);
    return direction;
}

}  // namespace mix
