// Arbitrary bytes as a replay file: read through the file buffer, refused with one line or
// read; a replay read writes back to bytes that read the same, and its first updates play
// through a small world without a window.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/level/LevelFile.h"
#include "app/level/Replay.h"
#include "app/level/ReplayRun.h"
#include "scoped_work_dir.h"
#include "support/SFile.h"
#include "world/World.h"

namespace {

constexpr std::uint32_t PlayedSteps = 600;  // ten seconds of a replay that reads

std::unique_ptr<ScopedWorkDir> work;  // removed at exit
std::string replayPath;
LevelFile level;  // a floor, a flag at its end, one Hatman

bool readBack(const std::string& bytes, Replay& replay, std::string& error) {
    std::ofstream(replayPath, std::ios::binary | std::ios::trunc) << bytes;
    SFile file;
    if (!file.openForReading(replayPath)) std::abort();
    return replay.read(file, error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    work = std::make_unique<ScopedWorkDir>("qv-replay-fuzz", ScopedWorkDir::Entry::Stay);
    replayPath = work->path("run.qvr");
    for (std::uint32_t column = 0; column < LevelColumns; ++column)
        level.tiles[column + LevelColumns * 51] = TileFloor;
    level.tiles[40 + LevelColumns * 50] = TileWin;
    level.player = {128.f, 800.f};
    level.records.push_back({6, {300.f, 800.f}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Replay replay;
    std::string error;
    if (!readBack(std::string(reinterpret_cast<const char*>(data), size), replay, error)) {
        if (error.empty() || error.find('\n') != std::string::npos || replay.steps != 0 ||
            !replay.runs.empty())
            std::abort();
        return 0;
    }
    if (!error.empty() || replay.steps > Replay::MaxSteps) std::abort();

    Replay again;
    if (!readBack(replay.write(), again, error) || again.write() != replay.write()) std::abort();

    // The first updates only: a day of play is a valid replay too.
    Replay start;
    ReplayCursor cursor(replay);
    PlayInput input;
    while (start.steps < PlayedSteps && cursor.next(input)) start.append(input);
    World world;
    setUpPlay(world, level);
    const ReplayEnd end = runReplay(world, start);
    if (end.steps > start.steps) std::abort();
    return 0;
}
