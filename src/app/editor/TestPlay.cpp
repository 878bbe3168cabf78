/*
 * Runs a test play inside the edited world: start keeps the world and places the player, ended is
 * asked after an update whether play is over, and finish restores the world and words the result.
 * The world raises one request for both a win and a death, so the player's state tells them apart.
 */
#include "app/editor/TestPlay.h"

#include <cstdio>

#include "world/EPlayer.h"
#include "world/LevelGeometry.h"
#include "world/World.h"

namespace {

const char* endWords(TestPlay::End how) {
    switch (how) {
        case TestPlay::End::Won:
            return "Reached the flag in";
        case TestPlay::End::OutOfHitPoints:
            return "Out of hit points at";
        case TestPlay::End::Spiked:
            return "Touched the spikes at";
        case TestPlay::End::Fell:
            return "Fell out of the level at";
        case TestPlay::End::Stopped:
            break;
    }
    return "Test play stopped at";
}

}  // namespace

void TestPlay::start(World& world, glm::vec2 start) {
    if (!world.player) return;
    // Kept before the lines below move the player and camera, so finish can undo both.
    kept.keep(world);
    // A request left standing would make ended report a win or a death at once.
    world.quitRequested = false;
    world.player->restartAt(start);
    world.restCameraOnPlayer();
    seconds = 0.f;
    playing = true;
}

std::optional<TestPlay::End> TestPlay::ended(const World& world) const {
    const EPlayer* jane = world.player;
    if (!playing || !jane) return std::nullopt;
    // Play never ends a fall by itself: she would fall for good.
    if (!world.quitRequested) return fallenOut(jane->position.y) ? std::optional(End::Fell) : std::nullopt;
    // Health decides first; killedBySpikes only matters once it is used up.
    if (jane->health > 0) return End::Won;
    return jane->killedBySpikes ? End::Spiked : End::OutOfHitPoints;
}

std::string TestPlay::finish(World& world, End how) {
    if (!playing) return "";
    playing = false;
    kept.restore(world);
    char text[64];
    std::snprintf(text, sizeof text, "%s %.1f s", endWords(how), static_cast<double>(seconds));
    return text;
}
