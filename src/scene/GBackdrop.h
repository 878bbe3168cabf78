#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "ui/GElement.h"

class GHandler;

// What shows behind the level: a sky of bands, paler towards the horizon, clouds, distant
// hills and nearer hills, each moving with the camera at a fraction of its speed (parallax),
// so the world has depth and something moves behind Jane as she runs. Drawn procedurally in
// the screen's own pixels (the layer's scale 1, design pixels), untextured, every edge on the
// grid of the art's pixels, so it looks drawn like the sprites and needs no multisampling.
//
// It is cheap by construction: the nearer hills' colour is the first quad, covering the
// window, which the renderer turns into the frame's clear; the sky, the clouds and the
// distant hills are then drawn only where they show, one draw call for all of it, and no
// pixel but a cloud's is drawn twice. The nearer hills reach down to the window's bottom,
// where the level's terrain mostly covers them.
class GBackdrop : public GElement {
public:
    // Design pixels per art pixel: the world's scale, so the backdrop's steps match the sprites'.
    static constexpr float ArtPixel = 2.f;
    // The fraction of the camera's motion each layer moves by, across and up and down: the
    // farther, the slower.
    static constexpr glm::vec2 CloudPace{0.12f, 0.04f};
    static constexpr glm::vec2 FarPace{0.25f, 0.12f};
    static constexpr glm::vec2 NearPace{0.5f, 0.25f};
    // The sky's bands reach this far down the window (design pixels); below, the horizon's
    // colour goes on down to the hills, which never rise above it.
    static constexpr float HorizonTop = 192.f;
    // Whole bytes, so the near hills' colour can be the clear exactly.
    static constexpr glm::vec4 FarColour{176.f / 255.f, 194.f / 255.f, 204.f / 255.f, 1.f};
    static constexpr glm::vec4 NearColour{194.f / 255.f, 209.f / 255.f, 168.f / 255.f, 1.f};

    GBackdrop();

    void draw(GHandler& handler) override;
    // Never takes a click.
    void drawShape(GHandler&) override {}

    // The world's camera as drawn (the view's top-left corner, world pixels): what the
    // layers move with.
    glm::vec2 camera{0.f, 0.f};
    // False: `flat` alone (the editor's switch), still the frame's clear.
    bool shown = true;
    glm::vec4 flat{1.f, 1.f, 1.f, 1.f};
    // Every colour times this: 1 in play, less for the title's dimmed view.
    float shade = 1.f;
};
