/*
 * Turns world events and changes in the state of play into sound calls. hear() keeps no state and
 * plays whatever list it is given, so a list passed twice is heard twice. follow() compares each
 * update with the one before and makes a cue or a music change only where they differ.
 */
#include "app/play/PlaySounds.h"

#include "app/sound/SoundOut.h"

namespace {

Cue cueOf(WorldEvent::Kind kind) {
    switch (kind) {
        case WorldEvent::Kind::Jump:
            return Cue::Jump;
        case WorldEvent::Kind::Land:
            return Cue::Land;
        case WorldEvent::Kind::Stomp:
            return Cue::Stomp;
        case WorldEvent::Kind::Hit:
            return Cue::Hit;
        case WorldEvent::Kind::LastHeart:
            return Cue::LastHeart;
        case WorldEvent::Kind::Flag:
            return Cue::Flag;
        case WorldEvent::Kind::Throw:
            return Cue::Throw;
        case WorldEvent::Kind::Checkpoint:
            return Cue::Checkpoint;
    }
    // Reached only by a value outside the kinds above. Without a default case, compilers can warn
    // when a new kind is not handled.
    return Cue::Count;
}

}  // namespace

void PlaySounds::hear(const std::vector<WorldEvent>& events, glm::vec2 listener, SoundOut& out) {
    for (const WorldEvent& event : events) {
        if (event.kind == WorldEvent::Kind::Throw)
            out.cueAt(Cue::Throw, event.position, listener);
        else
            out.cue(cueOf(event.kind));
    }
}

void PlaySounds::follow(bool paused, bool slowed, bool ended, SoundOut& out) {
    out.music(tune);  // goes on where it is once playing
    if (paused != wasPaused) out.cue(paused ? Cue::Pause : Cue::Resume);
    if (slowed != wasSlowed) out.cue(slowed ? Cue::SlowOn : Cue::SlowOff);
    // Either reason keeps the music paused, so lifting the pause after the end does not restart
    // it.
    if (paused != wasPaused || ended != wasEnded) out.pauseMusic(paused || ended);
    if (slowed != wasSlowed) out.lowerMusic(slowed);
    // Stored last, since the comparisons above need the previous update's values.
    wasPaused = paused;
    wasSlowed = slowed;
    wasEnded = ended;
}
