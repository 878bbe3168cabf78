/*
 * Turns Voice descriptions into samples and samples into a WAV file. renderVoice adds one
 * oscillator, shaped by envelope, into a float buffer, so voices mix by being rendered into the
 * same vector and their sum may pass full scale. normalise then scales the buffer to a chosen
 * peak, and toPcm16 clamps whatever still lies outside -1..1 before writeWav stores it.
 * noteFrequency stands apart and turns note names into pitches.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {

constexpr double Pi = 3.14159265358979323846;

// The strict comparisons let a zero attack, decay or release skip its stage without dividing by
// zero.
double envelope(const Voice& v, double t) {
    if (t < 0.0) return 0.0;
    if (t < v.attack) return t / v.attack;
    if (t < v.length) {
        const double d = t - v.attack;
        return d < v.decay ? 1.0 - (1.0 - v.sustain) * d / v.decay : v.sustain;
    }
    // The level at key-up, falling linearly to zero over the release.
    const double held = v.length - v.attack;
    // A key let go during the decay releases from the level reached: attack 0.002, decay 0.05,
    // sustain 0.6 and length 0.027 give held 0.025 and level 0.8.
    const double level = held < v.decay ? 1.0 - (1.0 - v.sustain) * held / v.decay : v.sustain;
    const double r = t - v.length;
    return r < v.release ? level * (1.0 - r / v.release) : 0.0;
}

// A 15-bit linear-feedback shift register, the noise of old sound chips.
struct Lfsr {
    std::uint32_t state;
    float next() {
        const std::uint32_t bit = (state ^ (state >> 1)) & 1u;
        state = (state >> 1) | (bit << 14);
        return (state & 1u) ? 1.f : -1.f;
    }
};

void write16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void write32(std::ofstream& out, std::uint32_t v) {
    write16(out, static_cast<std::uint16_t>(v & 0xffff));
    write16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

void renderVoice(const Voice& v, int rate, std::uint32_t seed, std::vector<float>& out) {
    const std::size_t first = static_cast<std::size_t>(std::lround(v.start * rate));
    const std::size_t count = static_cast<std::size_t>(std::lround((v.length + v.release) * rate));
    if (out.size() < first + count) out.resize(first + count, 0.f);
    // A zero state would feed back only zeros and never change, so the lowest bit is forced on.
    Lfsr noise{(seed & 0x7fffu) | 1u};
    float held = noise.next();
    double phase = 0.0;  // in periods
    const double ratio = v.to / v.from;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Held at 1 after key-up, so the release keeps the pitch `to`. Halfway from 220 to 880,
        // the ratio 4 to the power 0.5 gives 440.
        const double slide = std::min(t / v.length, 1.0);
        double freq = v.from * std::pow(ratio, slide);
        if (v.vibrato > 0.0) freq *= std::pow(2.0, v.vibrato / 12.0 * std::sin(2.0 * Pi * 6.0 * t));
        const double before = phase;
        // Summed step by step, since freq * t would jump in phase whenever the pitch changes.
        phase += freq / rate;
        const double p = phase - std::floor(phase);
        double s = 0.0;
        switch (v.wave) {
            case Wave::Square:
                s = p < v.duty ? 1.0 : -1.0;
                break;
            case Wave::Triangle:
                s = p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
                break;
            case Wave::Saw:
                s = 2.0 * p - 1.0;
                break;
            case Wave::Noise:
                // A new random level at each period: higher "pitch", brighter hiss.
                if (std::floor(phase) != std::floor(before)) held = noise.next();
                s = held;
                break;
        }
        out[first + i] += static_cast<float>(s * v.volume * envelope(v, t));
    }
}

void normalise(std::vector<float>& samples, float peak) {
    float most = 0.f;
    for (float s : samples) most = std::max(most, std::fabs(s));
    // peak / 0 is infinite and would turn the zeros into NaN.
    if (most == 0.f) return;
    for (float& s : samples) s *= peak / most;
}

double noteFrequency(const std::string& name) {
    // A letter's index is its semitone above C, with spaces for the sharps: D is 2, A is 9.
    static const char* const letters = "C D EF G A B";
    if (name.size() < 2) return 0.0;
    const char* at = std::strchr(letters, name[0]);
    if (!at || name[0] == ' ') return 0.0;
    int semitone = static_cast<int>(at - letters);
    std::size_t i = 1;
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0.0;
    const int octave = name[i] - '0';
    // A4 gives 0; C5 gives 0 - 9 + 12 = 3, about 523.25 Hz.
    const int fromA4 = semitone - 9 + 12 * (octave - 4);
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

std::vector<std::int16_t> toPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
    return pcm;
}

bool writeWav(const std::string& path, const std::vector<std::int16_t>& pcm, int rate) {
    std::ofstream out(path, std::ios::binary);
    const auto bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // The size counts all that follows this field: 36 header bytes plus the samples.
    write32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    write32(out, 16);
    write16(out, 1);  // PCM
    write16(out, 1);  // mono
    write32(out, static_cast<std::uint32_t>(rate));
    write32(out, static_cast<std::uint32_t>(rate) * 2);
    write16(out, 2);
    write16(out, 16);
    out.write("data", 4);
    write32(out, bytes);
    for (std::int16_t s : pcm) write16(out, static_cast<std::uint16_t>(s));
    // Closing flushes, so the test below also sees a write that fails late.
    out.close();
    if (!out) std::cerr << path << ": cannot be written\n";
    return static_cast<bool>(out);
}
