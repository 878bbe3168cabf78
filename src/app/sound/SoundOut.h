#pragma once

#include <glm/vec2.hpp>

#include "app/sound/Cue.h"

// How loud things are, for the run only.
struct SoundLevels {
    static constexpr int Step = 10;  // percent per press or click
    int effects = 100;               // percent, 0 to 100
    int music = 100;                 // percent, 0 to 100
    bool muted = false;              // silences both without forgetting them
};

// What the screens ask of the game's sound. This base keeps the levels and plays nothing:
// it is what a game without sound (tests, tools) has; GameSound makes it heard.
class SoundOut {
public:
    virtual ~SoundOut() = default;

    // Plays the effect from the start, at the listener.
    virtual void cue(Cue cue) { (void)cue; }
    // Plays the effect from `source` as heard at `listener` (world pixels, y down): to the
    // left or right as it lies, quieter the farther it is.
    virtual void cueAt(Cue cue, glm::vec2 source, glm::vec2 listener) {
        (void)cue;
        (void)source;
        (void)listener;
    }
    // Makes `tune` the music playing, looped; a tune already playing (or paused) goes on
    // where it is. None stops the music.
    virtual void music(Tune tune) { (void)tune; }
    // Pauses the music where it is, or resumes it there.
    virtual void pauseMusic(bool paused) { (void)paused; }
    // Lowers the music (slow motion) or brings it back to its level.
    virtual void lowerMusic(bool lowered) { (void)lowered; }

    virtual void setLevels(const SoundLevels& next) { current = next; }
    const SoundLevels& levels() const { return current; }

protected:
    SoundLevels current;
};
