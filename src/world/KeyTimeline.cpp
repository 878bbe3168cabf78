/*
 * Builds key timelines, cleans them and plays them on a trial world. Moves become a timeline
 * through merged, and KeysRun plays one by applying each change that is due before it steps the
 * world. The jitter functions shift the changes and replay the result to count how often it still
 * wins.
 */
#include "world/KeyTimeline.h"

#include <algorithm>
#include <random>

bool sameKeys(EPlayer::Controls a, EPlayer::Controls b) {
    return a.left == b.left && a.right == b.right && a.jump == b.jump;
}

std::string keyLetters(EPlayer::Controls keys) {
    std::string letters;
    if (keys.left) letters += 'L';
    if (keys.right) letters += 'R';
    if (keys.jump) letters += 'J';
    return letters.empty() ? "-" : letters;
}

KeyTimeline timelineOfMoves(const std::vector<std::uint8_t>& moves, int stepsPerMove) {
    KeyTimeline keys;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EPlayer::Controls held;
        // The remainder picks the direction and 3 or more adds the jump: move 4 has remainder 1,
        // so it is right with jump.
        held.right = moves[i] % 3 == 1;
        held.left = moves[i] % 3 == 2;
        held.jump = moves[i] >= 3;
        keys.push_back({static_cast<int>(i) * stepsPerMove, held});
    }
    return merged(keys);
}

KeyTimeline merged(const KeyTimeline& keys) {
    KeyTimeline out;
    for (const KeyChange& change : keys) {
        while (!out.empty() && out.back().step >= change.step) out.pop_back();
        // Compared only after entries at the same step are gone: with right at 0, none at 5 and
        // right at 5, the last equals what is held before it and is dropped, leaving one entry.
        const EPlayer::Controls before = out.empty() ? EPlayer::Controls{} : out.back().keys;
        if (!sameKeys(before, change.keys) || out.empty()) out.push_back(change);
    }
    // A leading entry that holds nothing changes nothing.
    if (!out.empty() && sameKeys(out.front().keys, {})) out.erase(out.begin());
    return out;
}

int keyChangeCount(const KeyTimeline& keys) {
    int count = 0;
    EPlayer::Controls before;
    for (const KeyChange& change : keys) {
        if (!sameKeys(before, change.keys)) ++count;
        before = change.keys;
    }
    return count;
}

TrialResult playKeys(TrialWorld& world, const KeyTimeline& keys, int maxSteps) {
    KeysRun run(world, keys, maxSteps);
    run.advance(maxSteps);
    return run.result();
}

KeysRun::KeysRun(TrialWorld& on, const KeyTimeline& timeline, int steps)
    : world(&on), keys(&timeline), maxSteps(steps) {
    world->restart();
}

bool KeysRun::advance(int steps) {
    for (int i = 0; i < steps; ++i) {
        // Tested before each step, so calling again after the end plays nothing and leaves the
        // result as it was.
        if (played.steps >= maxSteps || played.end != TrialEnd::Playing) return false;
        while (next < keys->size() && (*keys)[next].step <= played.steps) held = (*keys)[next++].keys;
        played.end = world->step(held);
        ++played.steps;
    }
    return played.steps < maxSteps && played.end == TrialEnd::Playing;
}

KeyTimeline jittered(const KeyTimeline& keys, std::uint32_t seed, int maxShift) {
    // mt19937's output is fixed by the standard; its distributions are not.
    std::mt19937 random(seed);
    // With maxShift 3 the span is 7, so the remainder 0 to 6 becomes a shift of -3 to 3.
    const auto span = static_cast<std::uint32_t>(2 * maxShift + 1);
    KeyTimeline out = keys;
    int earliest = 0;
    for (KeyChange& change : out) {
        if (change.step > 0) change.step += static_cast<int>(random() % span) - maxShift;
        // Keeps the order and stops a step going below 0: changes at 10 and 11 shifted to 13 and 9
        // both land on 13, where KeysRun lets the later one win.
        change.step = std::max(change.step, earliest);
        earliest = change.step;
    }
    return out;
}

int winsWithJitter(TrialWorld& world, const KeyTimeline& keys, Jitter jitter, int maxSteps) {
    int wins = 0;
    // Each playKeys restarts the world, so no run depends on the one before.
    for (int run = 0; run < jitter.runs; ++run)
        if (playKeys(world, jittered(keys, static_cast<std::uint32_t>(run), jitter.maxShift), maxSteps).end ==
            TrialEnd::Won)
            ++wins;
    return wins;
}
