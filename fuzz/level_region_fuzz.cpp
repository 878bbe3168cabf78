// Arbitrary bytes as clipboard text read as a level region: refused with one line and the
// region untouched, or read into a region within the format's limits that writes back to
// text reading the same, mirrored or not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/level/LevelRegion.h"

namespace {

bool withinLimits(const LevelRegion& region) {
    if (region.columns < 1 || region.columns > LevelRegion::MaxColumns || region.rows < 1 ||
        region.rows > LevelRegion::MaxRows)
        return false;
    if (region.tiles.size() != static_cast<std::size_t>(region.columns) * region.rows) return false;
    if (region.entities.size() > LevelRegion::MaxEntities) return false;
    const float width = static_cast<float>(region.columns) * TileSize;
    const float height = static_cast<float>(region.rows) * TileSize;
    for (const LevelRecord& entity : region.entities)
        if (!(entity.position.x >= 0.f && entity.position.x <= width && entity.position.y >= 0.f &&
              entity.position.y <= height))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelRegion region;
    region.columns = 1;  // a marker that a refusal must leave alone
    std::string error;
    if (!LevelRegion::fromText(text, region, error)) {
        if (error.empty() || error.find('\n') != std::string::npos || region.columns != 1 ||
            !region.tiles.empty())
            std::abort();
        return 0;
    }
    if (!error.empty() || !withinLimits(region)) std::abort();

    const std::string written = region.toText();
    LevelRegion again;
    if (!LevelRegion::fromText(written, again, error) || again.toText() != written) std::abort();

    const LevelRegion flipped = region.mirrored();
    if (!withinLimits(flipped) || flipped.mirrored().tiles != region.tiles) std::abort();
    if (!LevelRegion::fromText(flipped.toText(), again, error)) std::abort();
    return 0;
}
