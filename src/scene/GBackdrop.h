#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "ui/GElement.h"

class GHandler;
class TileGrid;

// What shows behind the level: a sky darkening towards the top, clouds, distant hills and
// nearer hills, each moving with the camera at a fraction of its speed (parallax), so the
// world has depth and something moves behind Jane as she runs. Drawn procedurally in the
// screen's own pixels (the layer's scale 1, design pixels), untextured, every edge on the
// grid of the art's pixels, like the sprites.
//
// A software rasteriser pays for every pixel drawn, so it draws few: the sky's colour is the
// first quad, covering the window, which the renderer turns into the frame's clear; the
// sky's gradient is a band and lines ever farther apart at the top (dithered, as old
// consoles did it); the distant hills show only over the near ones, and the hills stop
// where the level's solid tiles (drawn over them, opaque) begin, column by column. What is
// left, about an eighth of the window at the shipped level's start, goes in one draw call,
// opaque (no blending) and without multisampling where the view keeps it on whole pixels.
// No quad covers a whole 64-pixel tile of the window (see TileOverview: llvmpipe has
// crashed on those).
class GBackdrop : public GElement {
public:
    // Design pixels per art pixel: the world's scale, so the backdrop's steps match the sprites'.
    static constexpr float ArtPixel = 2.f;
    // The fraction of the camera's motion each layer moves by, across and up and down: the
    // farther, the slower.
    static constexpr glm::vec2 CloudPace{0.12f, 0.04f};
    static constexpr glm::vec2 FarPace{0.25f, 0.12f};
    static constexpr glm::vec2 NearPace{0.5f, 0.25f};
    // Whole bytes, so the sky's colour can be the clear exactly.
    static constexpr glm::vec4 SkyColour{213.f / 255.f, 228.f / 255.f, 234.f / 255.f, 1.f};
    static constexpr glm::vec4 FarColour{174.f / 255.f, 193.f / 255.f, 206.f / 255.f, 1.f};
    static constexpr glm::vec4 NearColour{188.f / 255.f, 206.f / 255.f, 164.f / 255.f, 1.f};
    static constexpr glm::vec4 CloudLight{247.f / 255.f, 247.f / 255.f, 240.f / 255.f, 1.f};
    static constexpr glm::vec4 CloudShadow{219.f / 255.f, 227.f / 255.f, 230.f / 255.f, 1.f};

    GBackdrop();

    void draw(GHandler& handler) override;
    // Never takes a click.
    void drawShape(GHandler&) override {}

    // The world's camera as drawn (the view's top-left corner, world pixels): what the
    // layers move with.
    glm::vec2 camera{0.f, 0.f};
    // The world's scale as drawn (window pixels per world pixel of the design screen), and
    // its tiles: the hills stop at the solid ones. Borrowed; null draws the hills whole.
    float worldScale = 2.f;
    const TileGrid* ground = nullptr;
    // False: `flat` alone (the editor's switch), still the frame's clear.
    bool shown = true;
    glm::vec4 flat{1.f, 1.f, 1.f, 1.f};
    // Every colour times this: 1 in play, less for the title's dimmed view.
    float shade = 1.f;

private:
    // A stretch of the window where the hills and the ground keep one height: design pixels.
    struct Run {
        float start, end, farTop, nearTop, groundTop;
    };
    // Where the solid tiles that reach the view's bottom begin in the window column from x
    // (design pixels) on; the window's bottom when none does.
    float groundTopAt(float x, float windowHeight) const;

    std::vector<Run> runs;  // this frame's, kept so that frames allocate nothing
};
