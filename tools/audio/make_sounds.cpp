// Renders the game's sound effects and music from text descriptions.
//
//   make_sounds <description.txt> <output folder>
//
// Lines starting with ';' are comments; values are key=value pairs, times in seconds.
//   rate HZ                       sample rate of everything after it (default 22050)
//   sound FILE.wav LEVEL          a new effect; LEVEL is peak=P (its largest sample P of
//                                 full scale) or level=DB (its loudness, the root mean
//                                 square of the whole sound, DB decibels below full scale)
//   tone WAVE key=value...        a voice of the current effect; WAVE is square, triangle,
//                                 saw or noise; keys: at, len, from, to (Hz or a note name
//                                 such as C5), a, d, s, r (envelope), vol, duty, vib
//   music FILE.ogg tempo=BPM LEVEL
//                                 a piece of sixteenth-note steps that loops; FILE may end
//                                 in .wav
//   track NAME WAVE key=value...  a part of the band, with the tone keys as its defaults;
//                                 gate = fraction of each note's steps it sounds
//   part NAME                     a section of the piece (a verse, a chorus, a bridge)
//   NAME TOKEN...                 in a part: steps of the track NAME: a note name starts a
//                                 note, '-' holds the one before, '.' rests, 'x' sounds the
//                                 track's own pitch (from=). Lines of a track add up. A
//                                 part lasts as long as its longest track; shorter tracks
//                                 repeat to that length, and a track without steps rests.
//   form PART...                  the order the parts play in, each as often as named;
//                                 PART+N or PART-N plays it N semitones higher or lower
//                                 (the tracks' own 'x' pitches stay). Without a form, the
//                                 parts in the order written.
// A note's release past the end of the piece wraps round to its start, so the loop joins
// without a click. Loudness is measured over the whole sound; a level the samples cannot
// reach without clipping is refused.

#include <SFML/Audio/OutputSoundFile.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Synth.h"

namespace {

struct Track {
    std::string name;
    Voice base;
    double gate = 0.8;
};

// A section of a piece: the steps of each track that plays in it, by track name.
struct Part {
    std::string name;
    std::map<std::string, std::vector<std::string>> steps;
};

// One entry of the form: a part, transposed by some semitones.
struct FormEntry {
    std::string part;
    int semitones = 0;
};

struct Piece {
    std::string file;
    bool loop = false;
    int rate = 22050;
    double peak = 0.8;     // used when level is not given
    bool byLevel = false;  // normalised by loudness instead of peak
    double level = -20.0;  // decibels below full scale, root mean square
    double tempo = 120.0;
    std::vector<Voice> tones;   // an effect's voices
    std::vector<Track> tracks;  // a piece's band
    std::vector<Part> parts;
    std::vector<FormEntry> form;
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

// "level=-18": the value is negative, which number() refuses for the tone keys.
bool levelKey(const std::string& word, Piece& piece) {
    if (word.rfind("level=", 0) != 0) return false;
    char* end = nullptr;
    const double db = std::strtod(word.c_str() + 6, &end);
    if (*end != '\0' || !(db < 0.0) || db < -60.0) fail("bad " + word + " (decibels, -60 to below 0)");
    piece.byLevel = true;
    piece.level = db;
    return true;
}

void pieceKeys(std::istringstream& words, Piece& piece) {
    std::string word;
    while (words >> word) {
        if (levelKey(word, piece)) continue;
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

const Part& partNamed(const Piece& piece, const std::string& name) {
    for (const Part& part : piece.parts)
        if (part.name == name) return part;
    fail(piece.file + ": no part " + name);
}

// Steps of a part: those of its longest track.
std::size_t partSteps(const Part& part) {
    std::size_t steps = 0;
    for (const auto& [track, tokens] : part.steps) steps = std::max(steps, tokens.size());
    return steps;
}

std::vector<float> renderLoop(const Piece& piece) {
    std::vector<FormEntry> form = piece.form;
    if (form.empty())
        for (const Part& part : piece.parts) form.push_back({part.name, 0});
    const double step = 60.0 / piece.tempo / 4.0;
    std::vector<float> out;
    std::size_t at = 0;  // steps played before the present entry
    std::uint32_t seed = 1;
    for (const FormEntry& entry : form) {
        const Part& part = partNamed(piece, entry.part);
        const std::size_t steps = partSteps(part);
        if (steps == 0) fail(piece.file + ": part " + part.name + " has no steps");
        for (const Track& t : piece.tracks) {
            const auto found = part.steps.find(t.name);
            if (found == part.steps.end()) continue;
            const std::vector<std::string>& tokens = found->second;
            for (std::size_t i = 0; i < steps; ++i) {
                const std::string& token = tokens[i % tokens.size()];
                if (token == "." || token == "-") continue;
                std::size_t held = 1;
                while (i + held < steps && tokens[(i + held) % tokens.size()] == "-") ++held;
                Voice v = t.base;
                if (token != "x") {
                    v.from = v.to = noteFrequency(token) * std::pow(2.0, entry.semitones / 12.0);
                    if (v.from <= 0.0) fail("bad step " + token + " in part " + part.name);
                }
                v.start = static_cast<double>(at + i) * step;
                v.length = static_cast<double>(held) * step * t.gate;
                renderVoice(v, piece.rate, seed++, out);
            }
        }
        at += steps;
    }
    const auto length = static_cast<std::size_t>(std::lround(static_cast<double>(at) * step * piece.rate));
    out.resize(std::max(out.size(), length), 0.f);
    // The tails beyond the loop's end sound over its start.
    for (std::size_t i = length; i < out.size(); ++i) out[i % length] += out[i];
    out.resize(length);
    return out;
}

// Scales to the piece's loudness; refused when that would clip.
void toLevel(std::vector<float>& samples, const Piece& piece) {
    double sum = 0.0;
    for (float x : samples) sum += static_cast<double>(x) * x;
    const double rms = std::sqrt(sum / static_cast<double>(samples.size()));
    if (rms == 0.0) return;
    const double gain = std::pow(10.0, piece.level / 20.0) / rms;
    float most = 0.f;
    for (float& x : samples) {
        x = static_cast<float>(x * gain);
        most = std::max(most, std::fabs(x));
    }
    if (most > 0.98f)
        fail(piece.file + ": level " + std::to_string(piece.level) + " dB would clip (peak " +
             std::to_string(most) + ")");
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
    if (piece.byLevel)
        toLevel(samples, piece);
    else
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
            Track t;
            if (what == "track" && !(words >> t.name)) fail("track without a name");
            std::string wave;
            words >> wave;
            Voice v;
            v.wave = waveNamed(wave);
            if (what == "tone") {
                apply(words, v, nullptr);
                pieces.back().tones.push_back(v);
            } else {
                apply(words, v, &t.gate);
                t.base = v;
                pieces.back().tracks.push_back(t);
            }
        } else if (what == "part") {
            if (pieces.empty() || !pieces.back().loop) fail("part outside a music piece");
            Part part;
            if (!(words >> part.name)) fail("part without a name");
            pieces.back().parts.push_back(part);
        } else if (what == "form") {
            if (pieces.empty() || !pieces.back().loop) fail("form outside a music piece");
            std::string entry;
            while (words >> entry) {
                FormEntry e;
                const auto sign = entry.find_first_of("+-");
                e.part = entry.substr(0, sign);
                if (sign != std::string::npos) e.semitones = std::stoi(entry.substr(sign));
                pieces.back().form.push_back(e);
            }
        } else if (!pieces.empty() && pieces.back().loop && !pieces.back().parts.empty() &&
                   std::any_of(pieces.back().tracks.begin(), pieces.back().tracks.end(),
                               [&](const Track& t) { return t.name == what; })) {
            std::vector<std::string>& steps = pieces.back().parts.back().steps[what];
            std::string token;
            while (words >> token) steps.push_back(token);
        } else {
            fail("unknown line " + what);
        }
    }
    for (const Piece& piece : pieces)
        if (!write(piece, argv[2])) return 1;
    std::cout << pieces.size() << " sounds written to " << argv[2] << "\n";
    return 0;
}
