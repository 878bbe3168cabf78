#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "world/EPlayer.h"
#include "world/TrialWorld.h"

// Keys pressed and let go at given steps of play: a route a person could follow, and the
// same route with a person's timing. Played on any TrialWorld.

// From `step` on (fixed steps of play from the start), `keys` are held until the next change.
struct KeyChange {
    int step = 0;
    EPlayer::Controls keys;
};
// Changes in order of their steps; before the first, no key is held.
using KeyTimeline = std::vector<KeyChange>;

bool sameKeys(EPlayer::Controls a, EPlayer::Controls b);
// "-" for none, else the letters L, R and J of the keys held.
std::string keyLetters(EPlayer::Controls keys);

// The route search's moves (0 nothing, 1 right, 2 left, 3 to 5 the same with jump), each
// held for `stepsPerMove` steps, as key changes: one entry where the keys change.
KeyTimeline timelineOfMoves(const std::vector<std::uint8_t>& moves, int stepsPerMove);
// Presses and releases a player makes: entries whose keys differ from the keys before.
int keyChangeCount(const KeyTimeline& keys);
// Entries with the same keys as the one before dropped, and entries at the same step
// reduced to the last.
KeyTimeline merged(const KeyTimeline& keys);

struct TrialResult {
    TrialEnd end = TrialEnd::Playing;
    int steps = 0;  // steps played, the one that ended play included
};

// Plays `keys` from the world's start for at most `maxSteps` steps; the last keys stay held.
TrialResult playKeys(TrialWorld& world, const KeyTimeline& keys, int maxSteps);

// playKeys a few steps at a time, so a caller can spread one play over frames. Borrows the
// world and the keys, which must outlive it; construction restarts the world.
class KeysRun {
public:
    KeysRun(TrialWorld& world, const KeyTimeline& keys, int maxSteps);
    // Plays at most `steps` more steps; false once play has ended or its time is up.
    bool advance(int steps);
    const TrialResult& result() const { return played; }

private:
    TrialWorld* world;
    const KeyTimeline* keys;
    int maxSteps;
    std::size_t next = 0;
    EPlayer::Controls held;
    TrialResult played;
};

// How much a person's timing may be off, and how often a route is tried so.
struct Jitter {
    int runs = 200;
    int maxShift = 3;  // steps each way
};
// `keys` with every change but one at step 0 moved by a shift drawn from
// [-maxShift, maxShift] by a generator seeded with `seed`; a change moved before the one
// ahead of it happens with it, so the order stays. The same seed gives the same timing on
// every machine.
KeyTimeline jittered(const KeyTimeline& keys, std::uint32_t seed, int maxShift);
// Runs of `keys` that reach the flag alive, run i jittered with seed i.
int winsWithJitter(TrialWorld& world, const KeyTimeline& keys, Jitter jitter, int maxSteps);
