#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "app/editor/KeptWorld.h"

class World;

// A test play of the edited level: Jane put at a chosen place with the entities as they
// stand, played by the playing state as usual, and the world kept from its start
// (KeptWorld) to be put back when it ends. Counts the seconds played.
class TestPlay {
public:
    // How a test play ended; Stopped: Escape or the editor key.
    enum class End { Won, OutOfHitPoints, Spiked, Fell, Stopped };

    // Keeps the world, then puts a fresh Jane (EPlayer::restartAt) at `start`, box centre,
    // with the camera at rest on her. Nothing without a player.
    void start(World& world, glm::vec2 start);
    // Counts seconds of play (the world's own: slow motion counts them slowed).
    void played(float step) { seconds += step; }
    // How play has ended after an update: the world's end request (a win or a death) or
    // Jane fallen out below the level; none while it goes on or when not playing.
    std::optional<End> ended(const World& world) const;
    // Puts the world back as start() found it and says how the test ended: "Reached the flag
    // in 23.4 s". Empty when not playing.
    std::string finish(World& world, End how);

    bool active() const { return playing; }
    float secondsPlayed() const { return seconds; }

private:
    bool playing = false;
    float seconds = 0.f;
    KeptWorld kept;
};
