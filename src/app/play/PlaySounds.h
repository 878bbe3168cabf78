#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "app/sound/Cue.h"
#include "world/WorldEvent.h"

class SoundOut;

// What the player hears of play: each world event of a step once, and the playing state's
// own switches (pause, slow motion, the end) as they change, with the music following them.
class PlaySounds {
public:
    // Plays each event once; a throw is placed against `listener` (the player's position).
    static void hear(const std::vector<WorldEvent>& events, glm::vec2 listener, SoundOut& out);
    // Called every update with the state as it is: keeps play's music on; a change of pause
    // or slow motion is heard once; the music pauses with the pause and at the end, and is
    // lowered in slow motion.
    void follow(bool paused, bool slowed, bool ended, SoundOut& out);

    Tune tune = Tune::Play;  // play's music on this level

private:
    bool wasPaused = false;
    bool wasSlowed = false;
    bool wasEnded = false;
};
