#pragma once

#include "app/sound/SoundOut.h"

// The game's sound through the global audio manager: the effects decoded at start-up, the
// two music loops streamed, the levels and mute applied. A file that cannot be used is
// named on standard error once, with the reason, and stays silent; without an audio
// device nothing is loaded and the game runs silently.
class GameSound : public SoundOut {
public:
    // World pixels per unit of audio distance. A source within this of the listener is heard
    // at full level; beyond, the level falls as the distance grows (half at twice as far).
    static constexpr float PixelsPerUnit = 200.f;
    // Music level while lowered (slow motion), a fraction of its own.
    static constexpr float LoweredMusic = 0.35f;

    GameSound();
    // Takes its entries out of the audio manager.
    ~GameSound() override;
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    // Loads every effect and tune from the working directory.
    void load();

    void cue(Cue cue) override;
    void cueAt(Cue cue, glm::vec2 source, glm::vec2 listener) override;
    void music(Tune tune) override;
    void pauseMusic(bool paused) override;
    void lowerMusic(bool lowered) override;
    void setLevels(const SoundLevels& next) override;

private:
    void applyLevels();

    int cueIds[static_cast<int>(Cue::Count)];  // audio manager ids; -1: silent
    int tuneIds[static_cast<int>(Tune::Count)];
    Tune playing = Tune::None;
    bool musicPaused = false;
    bool musicLowered = false;
};
