// Proves that a level is worth playing, and draws it.
//
//   check_level <Level.lvl> [<asset folder> <preview.png>]
//   check_level --all <level folder> [<preview folder>]
//
// For one level: searches the moves a player can make, a tenth of a second of
// held keys at a time, with the game's own player step, for a way from the
// start to a "Win" tile that touches no "Spike" (the same search as the
// editor's V), and tidies it into a route a person would follow; then checks
// that none of the naive players (keys held, jump pressed every k steps) wins
// within 10 minutes of play, and that the route still wins in 200 runs with
// every key change moved by -3..+3 steps (95 % of them for "Level.lvl", 80 %
// for any other). Hatmen and stink clouds are left out of every run: they can
// be jumped, dodged or stomped, and a hit costs one of three hit points.
// Prints the figures and the route's key changes; exits 1 when a line fails.
//
// --all checks every ".lvl" of the folder in the order the game lists them
// ("Level.lvl" first, then by name with numbers in numeric order), and more:
// each level has a checkpoint, the route runs at most 45 s from one to the
// next, and there is a Hatman or a standing cloud to meet. Then a seeded batch
// of reflex players (ReflexPlayer.h: people on a first try, through the
// game's world, Hatmen and clouds included) plays each level, 60 attempts from
// the start and 30 from each checkpoint, and the set must rise in difficulty
// as they feel it: the first level won in at least half of the attempts, each
// later one less often than the one before, the last still in one in ten.
// Prints a table of it all. With a preview folder it draws each level there
// as <name>.png.
//
// With an asset folder, also writes a picture of the level's used area with
// the tiles, the characters and the route found.
//
//   check_level --replay <run.qvr> <Level.lvl>
//
// Plays a recorded run on the level through the game's own world, with no
// window, and prints how it ends: "replay: won at step 812 with 3 hit points"
// (or died, or quit when the run ends first). Exits 1 for a replay that cannot
// be played on the level, with the reason.
//
//   check_level --route-replay <out.qvr> <Level.lvl>
//
// Finds the route as above, turns it into a replay, proves it by playing it
// through the game's world to a win, and writes it; exits 1 when there is no
// route or the world does not win by it.
//
//   check_level --reflex <Level.lvl> [<attempts>]
//
// The reflex players' figures for one level (60 attempts unless told, and half
// as many from each checkpoint), and the columns where the attempts from the
// start that failed ended: where a level is hard, as a person finds it.
//
//   check_level --reflex-replay <out.qvr> <Level.lvl> <seed>
//
// One reflex attempt, the batch's attempt `seed` from the start, written as a
// replay the game shows with --replay: how she played it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "ReflexBatch.h"
#include "RgbaImage.h"
#include "app/level/LevelFile.h"
#include "app/level/Replay.h"
#include "app/level/ReplayRun.h"
#include "support/SFile.h"
#include "world/Entity.h"
#include "world/FixedStep.h"
#include "world/GridPlayer.h"
#include "world/GridTrial.h"
#include "world/LevelCheck.h"
#include "world/LevelGeometry.h"
#include "world/RouteSearch.h"
#include "world/TracedTrial.h"
#include "world/World.h"

namespace {

constexpr int columns = LevelColumns;
constexpr int rows = LevelRows;
constexpr int tile = static_cast<int>(TileSize);  // pixels of a cell in the preview
constexpr float dt = FixedStep;
constexpr glm::vec2 halfSize = CharacterHalfSize;

bool readLevel(const std::string& path, LevelFile& level) {
    SFile file;
    if (!file.openForReading(path)) {
        std::cerr << path << ": " << file.lastError() << "\n";
        return false;
    }
    if (!level.read(file)) {
        std::cerr << path << ": too short for a level (" << file.getLength() << " bytes)\n";
        return false;
    }
    return true;
}

// Reach of a jump on open flat ground, from standing and from full speed.
void printJumpReach() {
    std::vector<std::uint8_t> flat(LevelCells, TileEmpty);
    for (int c = 0; c < columns; ++c) flat[c + columns * 40] = TileFloor;
    GridPlayer player;
    player.tiles = &flat;
    player.columns = columns;
    player.rows = rows;
    player.size = halfSize;
    const float groundY = 40 * TileSize - halfSize.y;
    EPlayer::Controls run, runJump;
    run.right = runJump.right = runJump.jump = true;
    for (bool running : {false, true}) {
        player.setPosition({64.f, groundY});
        player.velocity = {0.f, 0.f};
        for (int i = 0; running && i < 600; ++i) player.move(dt, run);
        const float startX = player.position.x, speed = player.velocity.x;
        player.move(dt, runJump);
        float apex = 0, aboveOneTileFrom = -1, aboveOneTileTo = -1;
        int frames = 1;
        for (; frames < 400; ++frames) {
            player.move(dt, run);
            const float rise = groundY - player.position.y;
            apex = std::max(apex, rise);
            if (rise >= TileSize && aboveOneTileFrom < 0) aboveOneTileFrom = player.position.x - startX;
            if (rise >= TileSize) aboveOneTileTo = player.position.x - startX;
            if (player.velocity.y == 0 && rise < 0.01f) break;
        }
        std::cout << (running ? "running" : "standing") << " jump (speed " << speed << " px/s): apex " << apex
                  << " px, lands " << player.position.x - startX << " px on, after " << frames * dt
                  << " s; feet above one tile from " << aboveOneTileFrom << " to " << aboveOneTileTo
                  << " px\n";
    }
}

struct Rect {
    int x0, y0, x1, y1;
};

// Named rectangles of a sprite sheet; lines of the sheet after the header.
std::map<std::string, Rect> readSheet(const std::string& path, std::string& image) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) lines.push_back(l);
    }
    std::map<std::string, Rect> rects;
    if (lines.size() < 3) return rects;
    image = lines[2];
    for (std::size_t i = 3; i + 5 <= lines.size(); i += 5)
        rects.emplace(lines[i], Rect{std::stoi(lines[i + 1]), std::stoi(lines[i + 2]),
                                     std::stoi(lines[i + 3]), std::stoi(lines[i + 4])});
    return rects;
}

bool inside(const RgbaImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < static_cast<int>(image.width()) && y < static_cast<int>(image.height());
}

void blit(RgbaImage& out, const RgbaImage& src, Rect r, int dx, int dy, bool mirror) {
    const int w = r.x1 - r.x0, h = r.y1 - r.y0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = r.x0 + (mirror ? w - 1 - x : x), sy = r.y0 + y;
            if (!inside(src, sx, sy)) continue;
            const Rgba c = src.at(sx, sy);
            const int px = dx + x, py = dy + y;
            if (c.a > 0 && inside(out, px, py)) out.set(px, py, c);
        }
}

bool drawPreview(const LevelFile& level, const std::vector<glm::vec2>& path, const std::string& assets,
                 const std::string& outPath) {
    std::string tileImage, spriteImage;
    const auto tileRects = readSheet(assets + "/Tiles.sprt", tileImage);
    const auto spriteRects = readSheet(assets + "/Sprites.sprt", spriteImage);
    RgbaImage tiles, sprites;
    if (!tiles.load(assets + "/" + tileImage) || !sprites.load(assets + "/" + spriteImage)) return false;

    int minC = columns, maxC = 0, minR = rows, maxR = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (level.tiles[c + columns * r] != TileEmpty) {
                minC = std::min(minC, c), maxC = std::max(maxC, c);
                minR = std::min(minR, r), maxR = std::max(maxR, r);
            }
    if (minC > maxC) return false;
    minR = std::max(0, minR - 4);
    const int ox = minC * tile, oy = minR * tile;
    RgbaImage out((maxC - minC + 1) * tile, (maxR - minR + 1) * tile, Rgba{236, 238, 209, 255});

    for (int r = minR; r <= maxR; ++r)
        for (int c = minC; c <= maxC; ++c) {
            const std::uint8_t k = level.tiles[c + columns * r];
            if (k < TileKindCount && tileRects.count(TileNames[k]))
                blit(out, tiles, tileRects.at(TileNames[k]), c * tile - ox, r * tile - oy, false);
        }
    auto drawSprite = [&](const std::string& name, float x, float y, bool mirror) {
        if (!spriteRects.count(name)) return;
        const Rect r = spriteRects.at(name);
        blit(out, sprites, r, static_cast<int>(std::lround(x - (r.x1 - r.x0) / 2.f)) - ox,
             static_cast<int>(std::lround(y - (r.y1 - r.y0) / 2.f)) - oy, mirror);
    };
    for (const LevelRecord& e : level.records)
        drawSprite(e.typeId == TypeHatman ? "Hatman" : "Stink", e.position.x, e.position.y,
                   e.position.x >= level.player.x);
    drawSprite("Jane", level.player.x, level.player.y, false);
    for (std::size_t i = 0; i < path.size(); i += 3) {
        const int px = static_cast<int>(path[i].x) - ox,
                  py = static_cast<int>(path[i].y + halfSize.y - 1) - oy;
        if (inside(out, px, py)) out.set(px, py, Rgba{230, 30, 60, 255});
    }
    return out.save(outPath);
}

int checkReplay(const std::string& path, const std::string& levelPath) {
    LevelFile level;
    if (!readLevel(levelPath, level)) return 1;
    Replay replay;
    std::string error;
    if (!readReplayFor(path, level, levelPath, replay, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << "replay: " << describe(playOn(level, replay)) << "\n";
    return 0;
}

int writeRouteReplay(const std::string& out, const std::string& levelPath) {
    LevelFile level;
    if (!readLevel(levelPath, level)) return 1;
    RouteSearch search;
    search.start(level.tiles, columns, rows, level.player, halfSize, level.standingClouds());
    if (search.runToEnd() != RouteSearch::Status::Found) {
        std::cerr << "no route from the start to a Win tile\n";
        return 1;
    }
    const Replay replay = routeReplay(search.moves, levelHash(level));
    const ReplayEnd end = playOn(level, replay);
    std::cout << "route replay: " << describe(end) << "\n";
    if (end.kind != ReplayEnd::Kind::Won) {
        std::cerr << "the game's world does not win by the route found\n";
        return 1;
    }
    std::string error;
    if (!saveReplay(replay, out, error)) {
        std::cerr << "Could not save " << out << ": " << error << "\n";
        return 1;
    }
    return 0;
}

std::vector<glm::vec2> routePath(const LevelFile& level, const KeyTimeline& route) {
    if (route.empty()) return {level.player};
    GridTrial trial(level.tiles, columns, rows, level.player, halfSize);
    TracedTrial traced(trial);
    playKeys(traced, route, LevelCheck::TenMinutes);
    return traced.path;
}

// Names in the order the game lists levels: "Level.lvl" first, then by name with runs of
// digits compared as numbers ("Level2" before "Level10").
bool listedBefore(const std::string& a, const std::string& b) {
    if ((a == "Level.lvl") != (b == "Level.lvl")) return a == "Level.lvl";
    std::size_t i = 0, j = 0;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && digit(a[ei])) ++ei;
            while (ej < b.size() && digit(b[ej])) ++ej;
            const std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
            const std::size_t za = na.find_first_not_of('0'), zb = nb.find_first_not_of('0');
            const std::string va = za == std::string::npos ? "" : na.substr(za);
            const std::string vb = zb == std::string::npos ? "" : nb.substr(zb);
            if (va.size() != vb.size()) return va.size() < vb.size();
            if (va != vb) return va < vb;
            i = ei, j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i, ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

const char* mark(bool ok) {
    return ok ? "ok  " : "FAIL";
}

// One level's table and route; true when every line holds.
bool report(const std::string& name, const LevelCheck& check) {
    std::cout << name << "\n";
    std::cout << "  " << mark(check.winnable()) << " winnable: ";
    if (check.winnable())
        std::cout << "a route of " << check.routeSteps * dt << " s, " << check.keyChanges << " key changes\n";
    else
        std::cout << (check.searchGaveUp ? "no route found within the search's limit"
                                         : "no route to a Win tile")
                  << "; nearest point reached (" << check.nearest.x << ", " << check.nearest.y << ")\n";
    std::cout << "  " << mark(check.notNaive()) << " naive players: ";
    if (check.notNaive()) {
        std::cout << "none of " << check.policiesTried << " wins within 10 min\n";
    } else {
        std::cout << check.naiveWinners.size() << " of " << check.policiesTried << " win, first \""
                  << check.naiveWinners.front() << "\"\n";
    }
    std::cout << "  " << mark(check.marginHolds()) << " human margin: " << check.marginWins << " of "
              << check.jitter.runs << " runs (" << check.marginPercent()
              << " %) with every key change moved by -" << check.jitter.maxShift << "..+"
              << check.jitter.maxShift << " steps, needs " << check.marginPercentNeeded << " %\n";
    if (check.winnable()) {
        std::cout << "  route keys (step: keys held from it on):";
        for (const KeyChange& change : check.route)
            std::cout << " " << change.step << ":" << keyLetters(change.keys);
        std::cout << "\n";
    }
    return check.passes();
}

LevelCheck checkFile(const LevelFile& level, bool first) {
    return checkLevel(level.tiles, columns, rows, level.player, halfSize, first);
}

const char* const Header =
    "Checked on Jane and the tiles alone: Hatmen and stink clouds are left out of every run.\n";

// What the reflex batch of every level runs, and how it is described.
constexpr int ReflexAttempts = 60;            // from each level's start
constexpr int ReflexCheckpointAttempts = 30;  // from each checkpoint
constexpr std::uint32_t ReflexSeed = 1;
// The longest stretch of route a checkpoint may leave to the next, seconds of play.
constexpr float LongestStretch = 45.f;
// Targets for the set, on the share of attempts from the start that win.
constexpr int FirstLevelWinsPercent = 50;  // at least, on the first level
constexpr int LastLevelWinsPercent = 10;   // at least, on the last

void describeReflex(const ReflexTraits& traits) {
    std::cout << "Reflex players: " << ReflexAttempts << " attempts from each level's start and "
              << ReflexCheckpointAttempts << " from each checkpoint, seeded from " << ReflexSeed
              << ", through the game's world with Hatmen and clouds; each sees only the screen, reacts "
              << traits.fastestReactionMs << "-" << traits.slowestReactionMs
              << " ms after something comes into view and misjudges distances by up to "
              << traits.misjudgePixels << " px.\n";
}

// Seconds of the route from the start to each checkpoint, by when the route's path first
// reaches its column, and to the route's end.
std::vector<float> stretches(const LevelFile& level, const LevelCheck& check,
                             const std::vector<glm::ivec2>& checkpoints) {
    const std::vector<glm::vec2> path = routePath(level, check.route);
    std::vector<float> times;
    float before = 0.f;
    for (const glm::ivec2 c : checkpoints) {
        const float x = c.x * TileSize + TileSize / 2.f;
        std::size_t i = 0;
        while (i < path.size() && path[i].x < x) ++i;
        const float at = static_cast<float>(i) * dt;
        times.push_back(at - before);
        before = at;
    }
    times.push_back(static_cast<float>(check.routeSteps) * dt - before);
    return times;
}

// "41 of 60 (68 %)"
std::string share(int part, int whole) {
    return std::to_string(part) + " of " + std::to_string(whole) + " (" +
           std::to_string(ReflexFigures::percent(part, whole)) + " %)";
}

// The reflex figures of one level; true when its checkpoints are close enough together and
// an enemy is there to meet.
bool reportReflex(const LevelFile& level, const LevelCheck& check, const ReflexFigures& figures) {
    const std::vector<glm::ivec2> checkpoints = checkpointsOf(level);
    const std::vector<float> times = stretches(level, check, checkpoints);
    const float longest = *std::max_element(times.begin(), times.end());
    const bool spaced = !checkpoints.empty() && longest <= LongestStretch;
    std::cout << "  " << mark(spaced) << " checkpoints: " << checkpoints.size() << ", route between them";
    for (std::size_t i = 0; i < times.size(); ++i)
        std::cout << (i ? ", " : " ") << std::round(times[i]) << " s";
    std::cout << " (at least one, at most " << LongestStretch << " s apart)\n";
    int hatmen = 0, clouds = 0;
    for (const LevelRecord& record : level.records) {
        hatmen += record.typeId == TypeHatman;
        clouds += record.typeId == TypeProjectile;
    }
    const bool enemies = hatmen + clouds > 0;
    std::cout << "  " << mark(enemies) << " enemies: " << hatmen << " Hatmen, " << clouds
              << " standing clouds\n";
    std::cout << "  reflex players: won " << share(figures.wins, figures.attempts);
    for (std::size_t c = 0; c < checkpoints.size(); ++c)
        std::cout << "; checkpoint " << c + 1 << " reached by "
                  << share(figures.reached[c], figures.attempts);
    std::cout << "\n";
    for (std::size_t c = 0; c < checkpoints.size(); ++c)
        std::cout << "    from checkpoint " << c + 1 << ": "
                  << share(figures.onFromCheckpoint[c], figures.fromCheckpoint[c])
                  << (c + 1 < checkpoints.size() ? " reach the next" : " reach the flag") << "\n";
    return spaced && enemies;
}

int checkAll(const std::string& folder, const std::string& previews) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".lvl" && entry.is_regular_file(error))
            names.push_back(entry.path().filename().string());
    if (error || names.empty()) {
        std::cerr << folder << ": no levels (" << (error ? error.message() : "no .lvl file") << ")\n";
        return 1;
    }
    std::sort(names.begin(), names.end(), listedBefore);
    const ReflexTraits traits;
    std::cout << Header;
    describeReflex(traits);
    struct Row {
        std::string name;
        LevelCheck check;
        ReflexFigures reflex;
        bool passes;
        std::size_t checkpoints;
        float longest;
    };
    std::vector<Row> table;
    bool ok = true;
    for (std::size_t i = 0; i < names.size(); ++i) {
        LevelFile level;
        if (!readLevel(folder + "/" + names[i], level)) {
            ok = false;
            continue;
        }
        Row row{names[i], checkFile(level, i == 0), {}, false, 0, 0.f};
        row.reflex = reflexFigures(level, ReflexSeed, ReflexAttempts, ReflexCheckpointAttempts, traits);
        row.passes = report(names[i], row.check);
        row.passes = reportReflex(level, row.check, row.reflex) && row.passes;
        const std::vector<float> times = stretches(level, row.check, checkpointsOf(level));
        row.checkpoints = times.size() - 1;
        row.longest = *std::max_element(times.begin(), times.end());
        ok = ok && row.passes;
        table.push_back(row);
        if (!previews.empty()) {
            const std::string picture = previews + "/" + fs::path(names[i]).stem().string() + ".png";
            if (!drawPreview(level, routePath(level, row.check.route), folder, picture))
                std::cerr << picture << ": not written\n";
        }
    }
    std::cout
        << "\nlevel             route s  keys  naive  margin  checkpoints  longest  reflex won  verdict\n";
    int winsBefore = ReflexAttempts + 1;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Row& row = table[i];
        const int percent = ReflexFigures::percent(row.reflex.wins, row.reflex.attempts);
        // The targets: the first level won by at least half, each later one less often than the
        // one before, the last still by one in ten.
        std::string missed;
        if (i == 0 && percent < FirstLevelWinsPercent)
            missed += "; the first level must be won in " + std::to_string(FirstLevelWinsPercent) + " %";
        if (i > 0 && row.reflex.wins >= winsBefore) missed += "; not won less often than the level before";
        if (i + 1 == table.size() && percent < LastLevelWinsPercent)
            missed += "; the last level must be won in " + std::to_string(LastLevelWinsPercent) + " %";
        winsBefore = row.reflex.wins;
        ok = ok && missed.empty();
        char line[200];
        std::snprintf(line, sizeof line, "%-16s %8.1f %5d  %-5s  %4d %%  %11zu  %5.0f s  %6d %%    %s%s",
                      row.name.c_str(), row.check.routeSteps * dt, row.check.keyChanges,
                      row.check.notNaive() ? "none" : "WINS", row.check.marginPercent(), row.checkpoints,
                      static_cast<double>(row.longest), percent,
                      row.passes && missed.empty() ? "pass" : "FAIL", missed.c_str());
        std::cout << line << "\n";
    }
    std::cout << (ok ? "every level passes\n" : "some level fails\n");
    return ok ? 0 : 1;
}

// How the reflex players fare on one level, and where the attempts that failed ended.
int reflexReport(const std::string& path, int attempts) {
    LevelFile level;
    if (!readLevel(path, level)) return 1;
    const ReflexTraits traits;
    describeReflex(traits);
    const ReflexFigures figures = reflexFigures(level, ReflexSeed, attempts, attempts / 2, traits);
    std::cout << path << ": won " << share(figures.wins, figures.attempts) << "\n";
    const std::vector<glm::ivec2> checkpoints = checkpointsOf(level);
    for (std::size_t c = 0; c < checkpoints.size(); ++c)
        std::cout << "  checkpoint " << c + 1 << " (column " << checkpoints[c].x << ", row "
                  << checkpoints[c].y << ") reached by " << share(figures.reached[c], figures.attempts)
                  << "; from it " << share(figures.onFromCheckpoint[c], figures.fromCheckpoint[c])
                  << " get on\n";
    std::map<int, int> failed;
    for (const int column : figures.failedAt) ++failed[column];
    for (const auto& [column, count] : failed)
        std::cout << "  " << count << " attempt" << (count == 1 ? "" : "s") << " ended at column " << column
                  << "\n";
    return 0;
}

// One reflex attempt as a replay the game can show.
int writeReflexReplay(const std::string& out, const std::string& levelPath, std::uint32_t seed) {
    LevelFile level;
    if (!readLevel(levelPath, level)) return 1;
    Replay replay;
    replay.levelHash = levelHash(level);
    const ReflexAttempt attempt = playReflex(level, seed, {}, std::nullopt, &replay);
    static const char* const ends[] = {"won", "died", "fell", "stuck"};
    std::cout << "reflex attempt " << seed << ": " << ends[static_cast<int>(attempt.end)] << " at step "
              << attempt.steps << " with " << attempt.health << " hit points, at column "
              << cellOf(attempt.endAt.x) << "\n";
    std::string error;
    if (!saveReplay(replay, out, error)) {
        std::cerr << "Could not save " << out << ": " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string option = argc > 1 ? argv[1] : "";
    if (argc >= 3 && argc <= 4 && option == "--reflex")
        return reflexReport(argv[2], argc == 4 ? std::max(std::atoi(argv[3]), 1) : ReflexAttempts);
    if (argc == 5 && option == "--reflex-replay")
        return writeReflexReplay(argv[2], argv[3],
                                 static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10)));
    if (argc == 4 && option == "--replay") return checkReplay(argv[2], argv[3]);
    if (argc == 4 && option == "--route-replay") return writeRouteReplay(argv[2], argv[3]);
    if (argc >= 3 && argc <= 4 && option == "--all") return checkAll(argv[2], argc == 4 ? argv[3] : "");
    if ((argc != 2 && argc != 4) || option.rfind("--", 0) == 0) {
        std::cerr << "usage: check_level <Level.lvl> [<asset folder> <preview.png>]\n"
                     "       check_level --all <level folder> [<preview folder>]\n"
                     "       check_level --replay <run.qvr> <Level.lvl>\n"
                     "       check_level --route-replay <out.qvr> <Level.lvl>\n"
                     "       check_level --reflex <Level.lvl> [<attempts>]\n"
                     "       check_level --reflex-replay <out.qvr> <Level.lvl> <seed>\n";
        return 2;
    }
    LevelFile level;
    if (!readLevel(argv[1], level)) return 1;
    printJumpReach();
    std::cout << "start (" << level.player.x << ", " << level.player.y << ")\n";
    for (const LevelRecord& e : level.records)
        std::cout << (e.typeId == TypeHatman       ? "hatman"
                      : e.typeId == TypeProjectile ? "stink"
                                                   : "entity")
                  << " (" << e.position.x << ", " << e.position.y << ")\n";
    std::cout << Header;
    const std::string name = std::filesystem::path(argv[1]).filename().string();
    const LevelCheck check = checkFile(level, name == "Level.lvl");
    const bool ok = report(name, check);
    if (argc == 4 && !drawPreview(level, routePath(level, check.route), argv[2], argv[3]))
        std::cerr << "no preview written\n";
    if (check.winnable()) std::cout << "route: " << check.routeSteps * dt << " s of play\n";
    return ok ? 0 : 1;
}
