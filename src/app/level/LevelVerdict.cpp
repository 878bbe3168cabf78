/*
 * Turns what the level checker finds into one line for the player, plus the replay and path that
 * go with it. start copies the level and sets the checker going; run advances it up to a deadline
 * and is called again while it returns true, or runToEnd finishes it in one call. Whichever sees
 * the checker through calls conclude, which plays the found route in the game's world and fills in
 * the results. clear resets them, and start begins with it, so nothing of an earlier level
 * remains.
 */
#include "app/level/LevelVerdict.h"

#include <cstdio>

#include "world/FixedStep.h"
#include "world/LevelGeometry.h"

namespace {

std::string seconds(int steps) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(static_cast<float>(steps) * FixedStep));
    return text;
}

// The route search's answer when it found no way to the flag (the old words of V).
std::string noRouteAnswer(const LevelCheck& check) {
    char text[160];
    // Tested first: a search that gave up has not shown that there is no route, so its answer must
    // differ from that of a finished search.
    if (check.searchGaveUp)
        std::snprintf(text, sizeof text,
                      "No route to Win found in %zu states: the search gave up (cross: nearest point)",
                      check.searchStates);
    else if (check.levelHasWin)
        std::snprintf(text, sizeof text,
                      "No route to Win: the cross marks the nearest point reached (%zu states)",
                      check.searchStates);
    else
        std::snprintf(text, sizeof text, "No route to Win: the level has no Win tile");
    return text;
}

}  // namespace

std::string naiveKeys(const NaivePolicy& policy) {
    std::string keys;
    // Left is named when both directions are held. Right and jump held, with a jump every 30
    // steps, reads "Right+Jump, Jump every 30 steps"; with nothing held and no repeated jump the
    // text stays empty, which callers put into words themselves.
    if (policy.held.left || policy.held.right) keys = policy.held.left ? "Left" : "Right";
    if (policy.held.jump) keys += keys.empty() ? "Jump" : "+Jump";
    if (policy.jumpEvery > 0)
        keys += (keys.empty() ? "" : ", ") + std::string("Jump every ") + std::to_string(policy.jumpEvery) +
                " steps";
    return keys;
}

std::string naiveAnswer(const NaivePolicy& policy) {
    const std::string keys = naiveKeys(policy);
    return (keys.empty() ? "Won with no key held" : "Won by holding " + keys) + ": this level needs no skill";
}

std::string marginAnswer(const LevelCheck& check) {
    // The font has no plus-minus sign.
    std::string text = "Route holds " + std::to_string(check.marginPercent()) + " % of timings +-" +
                       std::to_string(check.jitter.maxShift) + " steps";
    // conclude uses this text both as a finding, when the margin falls short, and as a closing
    // note, when it holds; only the first gets this ending.
    if (!check.marginHolds()) text += ", needs " + std::to_string(check.marginPercentNeeded) + " %";
    return text;
}

std::string columnsAnswer(ColumnSpan empty) {
    return "Columns " + std::to_string(empty.first) + "\xE2\x80\x94" + std::to_string(empty.last) +
           " are empty: a player sees them at the flag";
}

void LevelVerdict::start(const LevelFile& checked, bool firstLevel) {
    clear();
    // Kept because conclude needs the level again for its hash, the replay in the world and the
    // search for empty columns.
    level = checked;
    // The checker is given the tiles of the kept copy, so the caller's level may change or go away
    // during the check.
    checker.start(level.tiles, LevelColumns, LevelRows, level.player, CharacterHalfSize, firstLevel,
                  level.standingClouds());
}

// The level itself stays; start overwrites it.
void LevelVerdict::clear() {
    checker.clear();
    isReady = false;
    line.clear();
    allFine = proven = false;
    route = naiveRun = Replay{};
    end = ReplayEnd{};
    watched = Watch::Nothing;
    shownPath.clear();
    pathWins = false;
}

bool LevelVerdict::run(std::chrono::steady_clock::time_point deadline) {
    // False means no more work, both when nothing was started and when the check has just ended;
    // isReady tells the two apart.
    if (!checker.running()) return false;
    if (checker.run(deadline) != LevelChecker::Stage::Done) return true;
    conclude();
    return false;
}

void LevelVerdict::runToEnd() {
    if (!checker.running()) return;
    checker.runToEnd();
    conclude();
}

void LevelVerdict::conclude() {
    const LevelCheck& found = checker.result();
    const std::uint64_t hash = levelHash(level);
    // The search steps the player alone; the game's world has the enemies too, so only a
    // route the world also wins is one.
    if (found.routeFound) {
        // The replay runs RouteSlack steps longer than the route, which leaves the world that much
        // time to win later than the search did.
        route = timelineReplay(found.route, found.routeSteps + LevelCheck::RouteSlack, hash);
        end = playOn(level, route);
        proven = end.kind == ReplayEnd::Kind::Won;
    }
    if (found.firstNaiveWinner)
        naiveRun = policyReplay(*found.firstNaiveWinner, checker.naiveWinSteps(), hash);

    // What goes in here before allFine is set counts against the level; what follows is good news.
    std::vector<std::string> findings;  // the worst first
    if (!found.routeFound)
        findings.push_back(noRouteAnswer(found));
    else if (!proven)
        findings.push_back(std::string("Route found, but the game's world does not win it: ") +
                           (end.kind == ReplayEnd::Kind::Died ? "died" : "still playing") + " at " +
                           seconds(static_cast<int>(end.steps)));
    if (found.firstNaiveWinner) findings.push_back(naiveAnswer(*found.firstNaiveWinner));
    if (found.routeFound && !found.marginHolds()) findings.push_back(marginAnswer(found));
    // Taken before the empty columns are looked at: they spoil allFine but say nothing against the
    // route, whose time and margin are then still shown after them.
    const bool routeFine = findings.empty();
    if (const auto empty = emptyColumnsPastFlag(level.tiles, LevelColumns, LevelRows))
        findings.push_back(columnsAnswer(*empty));
    // Must be read before the route's good news is added below, or no level with a fine route
    // could ever count as all fine.
    allFine = findings.empty();
    if (routeFine) {
        findings.push_back("Route to Win found: " + seconds(found.routeSteps) + " of play");
        findings.push_back(marginAnswer(found));
    }
    line.clear();
    for (const std::string& finding : findings) line += (line.empty() ? "" : " | ") + finding;

    // A route the world loses comes before a naive win, and a naive win before a proven route, so
    // the run to watch shows a problem where there is one to show.
    if (found.routeFound && !proven) {
        watched = Watch::LostRoute;
        shownPath = checker.routePath();
    } else if (found.firstNaiveWinner) {
        watched = Watch::NaiveRun;
        shownPath = checker.naivePath();
    } else {
        watched = proven ? Watch::Route : Watch::Nothing;
        shownPath = checker.routePath();
    }
    // A lost route has a path too, but one that does not end in a win.
    pathWins = watched == Watch::Route || watched == Watch::NaiveRun;
    isReady = true;
}

std::string LevelVerdict::watchName() const {
    switch (watched) {
        case Watch::Route:
            return "the route";
        case Watch::LostRoute:
            return "the route the world loses";
        case Watch::NaiveRun: {
            // conclude chooses NaiveRun only when there is a naive winner, and clear resets the
            // choice together with the checker, so there is one to read here.
            const std::string keys = naiveKeys(*checker.result().firstNaiveWinner);
            return keys.empty() ? "the naive run with no key held" : "the naive run, holding " + keys;
        }
        case Watch::Nothing:
            break;
    }
    return "nothing";
}
