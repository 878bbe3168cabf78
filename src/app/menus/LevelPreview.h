#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/level/LevelFile.h"
#include "scene/GBackdrop.h"
#include "scene/GSprite.h"
#include "scene/GSpriteManager.h"
#include "scene/GTileMap.h"
#include "ui/GElement.h"

// A level's start round the player, at play's scale, dimmed, for the backdrop of the title:
// play's first view up and down, but across Jane stands beside the menu's column
// (titleCamera), so no button or chooser covers her. The tile and character images are
// loaded when it is made, without a word on standard output (play loads and reports them
// again), into texture slots it gives back. What cannot be loaded or read is left out; play's
// backdrop, dimmed, is always drawn.
// The title's view of a level whose player starts at `player` (world pixels, box centre):
// the top-left corner of the view, on whole pixels. Up and down as play's camera rests on
// her; across, her centre ClearOfMenu world pixels from the view's left edge, or else, where
// the level's edge does not allow it, from its right edge, clear of the menu's column; as
// play would show it when neither side can be had.
glm::vec2 titleCamera(glm::vec2 player);

class LevelPreview : public GElement {
public:
    static constexpr float Dim = 0.4f;            // brightness of the level's tiles and characters
    static constexpr float BackdropShade = 0.3f;  // of play's backdrop behind them
    static constexpr float ClearOfMenu = 50.f;    // world pixels: Jane's centre from the view's side

    LevelPreview();
    // Gives the texture slots back (release).
    ~LevelPreview() override;
    LevelPreview(const LevelPreview&) = delete;
    LevelPreview& operator=(const LevelPreview&) = delete;

    // Shows the start of the level at `path`; one that cannot be read shows the background
    // alone. False then.
    bool show(const std::string& path);
    // Gives the texture slots back so that play, made next, takes (and reports) the same
    // ones as from a title without a preview; only the background is drawn afterwards.
    void release();

    void draw(GHandler& handler) override;
    // Never takes a click.
    void drawShape(GHandler&) override {}

    // The top-left corner of the view, world pixels; valid while a level is shown.
    glm::vec2 camera{0.f, 0.f};
    bool levelShown = false;

private:
    void drawCharacters(GHandler& handler, GSprite& sprite, std::int32_t typeId) const;

    GBackdrop backdrop;
    GSpriteManager sheets;
    std::vector<int> slots;  // taken by the sheets; given back by release
    TileGrid grid;           // the shown level's kinds
    GTileMap tileMap{grid};
    GSprite jane, hatman, stink;
    LevelFile level;
};
