// Renders the game's sound effects and music loops from text descriptions.
//
//   make_sounds <description.txt> <output folder>
//
// Lines starting with ';' are comments; values are key=value pairs, times in seconds.
//   rate HZ                       sample rate of everything after it (default 22050)
//   sound FILE.wav peak=P         a new effect, normalised so its peak is P of full scale
//   tone WAVE key=value...        a voice of the current effect; WAVE is square, triangle,
//                                 saw or noise; keys: at, len, from, to (Hz or a note name
//                                 such as C5), a, d, s, r (envelope), vol, duty, vib
//   music FILE.ogg tempo=BPM peak=P
//                                 a loop of sixteenth-note steps; FILE may end in .wav
//   track WAVE key=value...       a part of the current loop, with the tone keys as its
//                                 defaults; gate = fraction of each note's steps it sounds
//   steps TOKEN...                appended to the current track: a note name starts a
//                                 note, '-' holds the one before, '.' rests, 'x' sounds
//                                 the track's own pitch (from=). Shorter tracks repeat
//                                 to the length of the longest.
// A note's release past the end of the loop wraps round to its start, so the loop joins
// without a click.

#include <SFML/Audio/OutputSoundFile.hpp>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Synth.h"

namespace {

struct Track {
    Voice base;
    double gate = 0.8;
    std::vector<std::string> steps;
};

struct Piece {
    std::string file;
    bool loop = false;
    int rate = 22050;
    double peak = 0.8;
    double tempo = 120.0;
    std::vector<Voice> tones;   // an effect's voices
    std::vector<Track> tracks;  // a loop's parts
};

std::string source;
int lineNumber = 0;

[[noreturn]] void fail(const std::string& what) {
    std::cerr << source << ":" << lineNumber << ": " << what << "\n";
    std::exit(1);
}

double number(const std::string& key, const std::string& value) {
    if (key == "from" || key == "to") {
        const double note = noteFrequency(value);
        if (note > 0.0) return note;
    }
    char* end = nullptr;
    const double v = std::strtod(value.c_str(), &end);
    if (value.empty() || *end != '\0' || !std::isfinite(v) || v < 0.0) fail("bad value " + key + "=" + value);
    return v;
}

Wave waveNamed(const std::string& name) {
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    fail("unknown wave " + name);
}

// Applies key=value words to a voice (and a track's gate); `peak`, `tempo` go to the piece.
void apply(std::istringstream& words, Voice& v, double* gate) {
    std::string word;
    bool toGiven = false;
    while (words >> word) {
        const auto eq = word.find('=');
        if (eq == std::string::npos) fail("expected key=value: " + word);
        const std::string key = word.substr(0, eq);
        const double x = number(key, word.substr(eq + 1));
        if (key == "at")
            v.start = x;
        else if (key == "len")
            v.length = x;
        else if (key == "from")
            v.from = x;
        else if (key == "to")
            v.to = x, toGiven = true;
        else if (key == "a")
            v.attack = x;
        else if (key == "d")
            v.decay = x;
        else if (key == "s")
            v.sustain = x;
        else if (key == "r")
            v.release = x;
        else if (key == "vol")
            v.volume = x;
        else if (key == "duty")
            v.duty = x;
        else if (key == "vib")
            v.vibrato = x;
        else if (key == "gate" && gate)
            *gate = x;
        else
            fail("unknown key " + key);
    }
    if (!toGiven) v.to = v.from;
    if (v.from <= 0.0 || v.to <= 0.0 || v.length <= 0.0 || v.attack <= 0.0 || v.decay <= 0.0)
        fail("pitches, len, a and d must be above 0");
}

void pieceKeys(std::istringstream& words, Piece& piece) {
    std::string word;
    while (words >> word) {
        const auto eq = word.find('=');
        const std::string key = word.substr(0, eq);
        if (eq == std::string::npos) fail("expected key=value: " + word);
        const double x = number(key, word.substr(eq + 1));
        if (key == "peak" && x > 0.0 && x < 1.0)
            piece.peak = x;
        else if (key == "tempo" && x > 0.0)
            piece.tempo = x;
        else
            fail("bad " + word + " (peak below 1, tempo above 0)");
    }
}

std::vector<float> renderLoop(const Piece& piece) {
    std::size_t steps = 0;
    for (const Track& t : piece.tracks) steps = std::max(steps, t.steps.size());
    const double step = 60.0 / piece.tempo / 4.0;
    const auto length = static_cast<std::size_t>(std::lround(steps * step * piece.rate));
    std::vector<float> out(length, 0.f);
    std::uint32_t seed = 1;
    for (const Track& t : piece.tracks) {
        for (std::size_t i = 0; i < steps; ++i) {
            const std::string& token = t.steps[i % t.steps.size()];
            if (token == "." || token == "-") continue;
            std::size_t held = 1;
            while (held < steps && t.steps[(i + held) % t.steps.size()] == "-") ++held;
            Voice v = t.base;
            if (token != "x") {
                v.from = v.to = noteFrequency(token);
                if (v.from <= 0.0) fail("bad step " + token);
            }
            v.start = i * step;
            v.length = held * step * t.gate;
            renderVoice(v, piece.rate, seed++, out);
        }
    }
    // The tails beyond the loop's end sound over its start.
    for (std::size_t i = length; i < out.size(); ++i) out[i % length] += out[i];
    out.resize(length);
    return out;
}

bool write(const Piece& piece, const std::string& folder) {
    std::vector<float> samples;
    if (piece.loop) {
        samples = renderLoop(piece);
    } else {
        std::uint32_t seed = 1;
        for (const Voice& v : piece.tones) renderVoice(v, piece.rate, seed++, samples);
    }
    if (samples.empty()) fail(piece.file + " has no sound");
    normalise(samples, static_cast<float>(piece.peak));
    const std::vector<std::int16_t> pcm = toPcm16(samples);
    const std::string path = folder + "/" + piece.file;
    const bool ogg = piece.file.size() > 4 && piece.file.compare(piece.file.size() - 4, 4, ".ogg") == 0;
    if (!ogg) return writeWav(path, pcm, piece.rate);
    sf::OutputSoundFile file;
    if (!file.openFromFile(path, static_cast<unsigned>(piece.rate), 1)) return false;
    file.write(pcm.data(), pcm.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_sounds <description.txt> <output folder>\n";
        return 2;
    }
    source = argv[1];
    std::ifstream in(source);
    if (!in) {
        std::cerr << source << ": cannot be read\n";
        return 1;
    }
    std::vector<Piece> pieces;
    int rate = 22050;
    std::string line;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string what;
        if (!(words >> what) || what[0] == ';') continue;
        if (what == "rate") {
            if (!(words >> rate) || rate < 8000 || rate > 96000) fail("bad rate");
        } else if (what == "sound" || what == "music") {
            Piece piece;
            piece.loop = what == "music";
            piece.rate = rate;
            if (!(words >> piece.file)) fail("missing file name");
            pieceKeys(words, piece);
            pieces.push_back(piece);
        } else if (what == "tone" || what == "track") {
            if (pieces.empty() || pieces.back().loop != (what == "track")) fail(what + " outside its piece");
            std::string wave;
            words >> wave;
            Voice v;
            v.wave = waveNamed(wave);
            if (what == "tone") {
                apply(words, v, nullptr);
                pieces.back().tones.push_back(v);
            } else {
                Track t;
                apply(words, v, &t.gate);
                t.base = v;
                pieces.back().tracks.push_back(t);
            }
        } else if (what == "steps") {
            if (pieces.empty() || pieces.back().tracks.empty()) fail("steps outside a track");
            std::string token;
            while (words >> token) pieces.back().tracks.back().steps.push_back(token);
        } else {
            fail("unknown line " + what);
        }
    }
    for (const Piece& piece : pieces)
        if (!write(piece, argv[2])) return 1;
    std::cout << pieces.size() << " sounds written to " << argv[2] << "\n";
    return 0;
}
