#pragma once

#include <string>
#include <vector>

#include "scene/GSprite.h"
#include "scene/SpriteSheet.h"

// Named sprites cut from sprite sheets. Each load puts the sheet's image into a new
// texture slot of the renderer; the slot belongs to the renderer and outlives the manager,
// so sprites copied out keep working after it is gone.
class GSpriteManager {
public:
    struct Entry {
        std::string name;
        GSprite sprite;
    };

    GSpriteManager() = default;
    GSpriteManager(const GSpriteManager&) = delete;
    GSpriteManager& operator=(const GSpriteManager&) = delete;
    virtual ~GSpriteManager() = default;

    // Reads the sheet at `path`, loads its image (GL context required) and appends its
    // sprites. A sheet without its three header lines (also a missing file) or a renderer
    // without a free slot adds nothing. False only when the sheet's image cannot be
    // loaded (nothing is added); the game then ends with GHandler::BadImageStatus.
    // report: print the slot taken and what is wrong with the sheet; off for a second,
    // decorative use of a sheet that play loads and reports again.
    bool load(const std::string& path, bool report = true);

    // Appends one sprite per record of a sheet whose image already lies in `texture`.
    void addSheet(const SpriteSheet& sheet, const SheetTexture& texture);

    // A copy of the first sprite named exactly `name`, or an untextured 0 x 0 sprite.
    GSprite get(const std::string& name) const;
    // The same sprite without a copy; valid until the next load or the manager's end.
    const GSprite& find(const std::string& name) const;

    // The texture slots its sprites lie in, each once, in load order: what its owner gives
    // back to the renderer when the sprites are no longer drawn.
    std::vector<int> textureSlots() const;

    std::vector<Entry> entries;  // in sheet order, later loads appended

private:
    GSprite none;  // what find answers for a name no sheet has
};
