#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "app/sound/SoundOut.h"

// A SoundOut that writes down what it is asked, one line per call: "Jump", "Throw left far",
// "music Play" (only when the tune changes), "pause music", "lower music" and their "un-".
class RecordingSound : public SoundOut {
public:
    void cue(Cue c) override { heard.push_back(name(c)); }
    void cueAt(Cue c, glm::vec2 source, glm::vec2 listener) override {
        const glm::vec2 d = source - listener;
        heard.push_back(name(c) + (d.x < 0.f ? " left" : " right") +
                        (std::abs(d.x) > 400.f ? " far" : " near"));
    }
    void music(Tune tune) override {
        if (tune != tuneNow) heard.push_back(tune == Tune::Play ? "music Play" : "music Menu");
        tuneNow = tune;
    }
    void pauseMusic(bool paused) override { heard.push_back(paused ? "pause music" : "unpause music"); }
    void lowerMusic(bool lowered) override { heard.push_back(lowered ? "lower music" : "unlower music"); }

    static std::string name(Cue c) {
        const std::string file = cueFile(c) ? cueFile(c) : "?";
        return file.substr(0, file.find('.'));
    }

    std::vector<std::string> heard;
    Tune tuneNow = Tune::None;
};
