// Converts a level to a Tiled map and back.
//
//   level_tmx export <Level.lvl> <Out.tmx> [--tiles <Tiles.png>]
//   level_tmx import <In.tmx> <Out.lvl>
//
// export writes the map and, beside it, Tiles.tsx: the tileset of the game's tile sheet
// (Tiles.png beside the level unless --tiles names another), which the map and the
// tileset name by relative paths. import reads a map as export writes it or as Tiled
// re-saves it (see app/level/TmxMap.h) and writes the level file.
//
// Each problem is one line on standard error, "<file>: <problem>"; then nothing is written
// and the exit status is 1. Warnings ("<file>: warning: ...") leave the conversion going.
// Files are replaced whole, as the game saves a level (support/AtomicFile.h), so a failure
// never leaves half a file. A wrong command line exits with 2.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "app/level/LevelBytes.h"
#include "app/level/TmxMap.h"
#include "support/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

int usage() {
    std::cerr << "usage: level_tmx export <Level.lvl> <Out.tmx> [--tiles <Tiles.png>]\n"
                 "       level_tmx import <In.tmx> <Out.lvl>\n";
    return 2;
}

bool report(const std::string& file, const tmx::Report& found) {
    for (const std::string& warning : found.warnings) std::cerr << file << ": warning: " << warning << "\n";
    for (const std::string& problem : found.problems) std::cerr << file << ": " << problem << "\n";
    return found.problems.empty();
}

bool writeWhole(const fs::path& path, const std::string& bytes) {
    std::string error;
    if (replaceFileContents(path.string(), bytes, error)) return true;
    std::cerr << path.string() << ": " << error << "\n";
    return false;
}

// `target` as seen from `folder`: relative when the two share a root.
std::string relativeTo(const fs::path& target, const fs::path& folder) {
    const fs::path from = fs::weakly_canonical(fs::absolute(folder));
    const fs::path to = fs::weakly_canonical(fs::absolute(target));
    const fs::path relative = to.lexically_relative(from);
    return (relative.empty() ? to : relative).generic_string();
}

int exportMap(const std::string& levelPath, const std::string& mapPath, fs::path tilesPath) {
    std::ifstream in(levelPath, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    LevelBytes level;
    if (!in.good() && !in.eof()) {
        std::cerr << levelPath << ": cannot be read\n";
        return 1;
    }
    if (!level.read(bytes)) {
        std::cerr << levelPath << ": not a level (" << bytes.size() << " bytes)\n";
        return 1;
    }
    const fs::path folder = fs::path(mapPath).parent_path();
    if (tilesPath.empty()) tilesPath = fs::path(levelPath).parent_path() / "Tiles.png";
    if (!fs::exists(tilesPath))
        std::cerr << tilesPath.string() << ": warning: no tile sheet there; the tileset names it anyway\n";

    tmx::Report found;
    const std::string map = tmx::writeMap(level, "Tiles.tsx", found);
    if (!report(levelPath, found)) return 1;
    const std::string tileset = tmx::writeTileset(relativeTo(tilesPath, folder.empty() ? "." : folder));
    return writeWhole(folder / "Tiles.tsx", tileset) && writeWhole(mapPath, map) ? 0 : 1;
}

int importMap(const std::string& mapPath, const std::string& levelPath) {
    LevelBytes level;
    tmx::Report found;
    const bool read = tmx::readMapFile(mapPath, level, found);
    if (!report(mapPath, found) || !read) return 1;
    return writeWhole(levelPath, level.write()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return usage();
    const std::string command = argv[1];
    if (command == "export" && argc == 4) return exportMap(argv[2], argv[3], {});
    if (command == "export" && argc == 6 && std::string(argv[4]) == "--tiles")
        return exportMap(argv[2], argv[3], argv[5]);
    if (command == "import" && argc == 4) return importMap(argv[2], argv[3]);
    return usage();
}
