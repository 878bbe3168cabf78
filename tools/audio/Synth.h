#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A small chip-style synthesiser: one voice is an oscillator with a pitch slide under an
// attack-decay-sustain-release envelope; sounds and loops are voices mixed into one buffer.

enum class Wave { Square, Triangle, Saw, Noise };

// One note. Times in seconds, frequencies in hertz, levels 0..1 of full scale.
struct Voice {
    Wave wave = Wave::Square;
    double start = 0.0;     // from the start of the buffer
    double length = 0.1;    // key held; the release follows
    double from = 440.0;    // pitch at the start...
    double to = 440.0;      // ...slid exponentially to this at the end of `length`
    double attack = 0.002;  // rise to full level
    double decay = 0.05;    // fall to `sustain`
    double sustain = 0.6;   // level held until the key is let go
    double release = 0.03;  // fall to silence after `length`
    double volume = 0.5;
    double duty = 0.5;     // square: high part of the period
    double vibrato = 0.0;  // depth in semitones, 6 Hz
};

// Adds the voice into `out` (mono, `rate` samples per second), growing it when needed.
// `seed` picks the noise sequence, so a sound renders the same every time.
void renderVoice(const Voice& voice, int rate, std::uint32_t seed, std::vector<float>& out);

// Scales so the largest magnitude is `peak` (a silent buffer stays silent).
void normalise(std::vector<float>& samples, float peak);

// Frequency of a note name such as "A4", "C#5" or "Eb3"; 0 for anything else.
double noteFrequency(const std::string& name);

// Converts to 16-bit samples, clamped.
std::vector<std::int16_t> toPcm16(const std::vector<float>& samples);

// Writes a 16-bit mono PCM WAV file. False (with the reason on stderr) when it cannot.
bool writeWav(const std::string& path, const std::vector<std::int16_t>& pcm, int rate);
