// Arbitrary bytes as a Tiled map. Whatever the reader accepts must be a level the converter
// can write again, and that map must read back as the same level file, byte for byte. The
// map's external tilesets are the converter's own "Tiles.tsx" and, under any other name,
// the input itself, so tileset parsing is fuzzed from the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/level/TmxMap.h"
#include "world/LevelGeometry.h"

namespace {

void convert(std::string_view input) {
    const tmx::TilesetLoader loader = [input](const std::string& source, std::string& text, std::string&) {
        text = source == "Tiles.tsx" ? tmx::writeTileset("Tiles.png") : std::string(input);
        return true;
    };
    LevelBytes level;
    tmx::Report report;
    const bool read = tmx::readMap(input, loader, level, report);
    if (read != report.problems.empty()) std::abort();
    if (!read) return;
    for (const std::uint8_t kind : level.level.tiles)
        if (kind != TileEmpty && kind >= TileKindCount) std::abort();

    tmx::Report again;
    const std::string map = tmx::writeMap(level, "Tiles.tsx", again);
    LevelBytes copy;
    if (map.empty() || !tmx::readMap(map, loader, copy, again) || !again.warnings.empty()) std::abort();
    if (copy.write() != level.write()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    convert({reinterpret_cast<const char*>(data), size});
    return 0;
}
