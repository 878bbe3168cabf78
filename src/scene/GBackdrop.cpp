#include "scene/GBackdrop.h"

#include <algorithm>
#include <cmath>

#include "render/GHandler.h"
#include "world/LevelGeometry.h"
#include "world/TileGrid.h"

namespace {

constexpr float Pi = 3.14159265f;

// One sine of a hill line: its share of the line's swing, its period in design pixels.
struct Wave {
    float share, period, phase;
};

// A range of hills: its line swings by `swing` design pixels about `top` (from the window's
// top, with the camera at the level's bottom) by the sum of three waves; with `peaked`, only
// its rises count, sharpened (a squared swing), so it shows as peaks over a flat foot.
// Drawn in steps of `column`.
struct Hills {
    float top, swing;
    Wave waves[3];
    bool peaked;
    float column;    // design pixels per step of the line
    glm::vec2 pace;  // fraction of the camera's motion, across and up and down
    glm::vec4 colour;
};

// The distant range's foot lies below the near hills' tops: only its heights show over them,
// up to some 80 pixels. The near hills roll gently and step in wider stairs, being nearer.
// Higher up the level both sink, the near ones faster.
constexpr Hills Far{410.f,
                    76.f,
                    {{0.55f, 520.f, 0.4f}, {0.3f, 230.f, 2.1f}, {0.15f, 110.f, 4.0f}},
                    false,
                    8.f,
                    GBackdrop::FarPace,
                    GBackdrop::FarColour};
constexpr Hills Near{400.f,
                     22.f,
                     {{0.55f, 430.f, 1.3f}, {0.3f, 210.f, 5.2f}, {0.15f, 96.f, 0.7f}},
                     false,
                     16.f,
                     GBackdrop::NearPace,
                     GBackdrop::NearColour};

// The sky darkens towards the top: a band of its darker colour at the top edge, then lines of
// it ever farther apart (a dithered gradient, which draws few pixels), then the sky's own
// colour (the clear). Tops and heights in design pixels.
constexpr glm::vec4 SkyTop{164.f / 255.f, 196.f / 255.f, 225.f / 255.f, 1.f};
constexpr glm::vec4 SkyMiddle{188.f / 255.f, 212.f / 255.f, 230.f / 255.f, 1.f};
struct Stripe {
    float top, height;
    bool dark;  // SkyTop, else SkyMiddle
};
constexpr Stripe SkyStripes[] = {{0, 12, true},  {12, 2, false}, {14, 2, true},  {16, 10, false},
                                 {28, 2, false}, {34, 2, false}, {42, 2, false}, {52, 2, false}};

// Clouds drift at a small fraction of the camera's pace, across a loop of this many design
// pixels, each a few flat blocks in two whites.
constexpr float CloudLoop = 2400.f;
struct Cloud {
    float x, y, width;  // design pixels: left edge in the loop, top, base width
};
constexpr Cloud Clouds[] = {{60.f, 96.f, 96.f},
                            {520.f, 168.f, 64.f},
                            {900.f, 72.f, 128.f},
                            {1400.f, 136.f, 80.f},
                            {1900.f, 104.f, 112.f}};

// The camera height at which the hills stand at their `top`: the level's bottom.
constexpr float ReferenceCameraY = LevelHeight - WorldView.y;

float snap(float v) {
    return std::round(v / GBackdrop::ArtPixel) * GBackdrop::ArtPixel;
}

// Design pixels the layer has moved for the camera: whole art pixels.
glm::vec2 layerShift(glm::vec2 camera, glm::vec2 pace) {
    return {snap(camera.x * WorldScale * pace.x), snap((ReferenceCameraY - camera.y) * WorldScale * pace.y)};
}

// The top of step `index` of a range, down by `drop`.
float hillTop(const Hills& hills, long index, float drop) {
    const float u = static_cast<float>(index) * hills.column;
    float rise = 0.f;  // -1 to 1
    for (const Wave& w : hills.waves) rise += w.share * std::sin(2.f * Pi * u / w.period + w.phase);
    if (hills.peaked) rise = rise > 0.f ? rise * rise : 0.f;
    return snap(hills.top + drop - hills.swing * rise);
}

// llvmpipe's tiles, in window pixels (the backdrop's layer is at scale 1 in a window of the
// design size; larger windows only make the tiles smaller against it).
constexpr float RasterTile = 64.f;

// A rectangle in pieces none of which covers a whole raster tile: one tall enough to hold a
// row of tiles is cut at the middles of the tile columns.
void addRectOfPieces(GHandler& handler, float x0, float y0, float x1, float y1) {
    if (std::ceil(y0 / RasterTile) * RasterTile + RasterTile <= y1) {
        const float half = RasterTile / 2.f;
        for (float cut = std::floor((x0 - half) / RasterTile) * RasterTile + half + RasterTile; cut < x1;
             cut += RasterTile) {
            handler.addRect(x0, y0, cut, y1);
            x0 = cut;
        }
    }
    handler.addRect(x0, y0, x1, y1);
}

bool solid(std::uint8_t kind) {
    return kind == TileFloor || kind == TileWall;  // their art is opaque to the edges
}

glm::vec4 shaded(glm::vec4 c, float shade) {
    return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

}  // namespace

GBackdrop::GBackdrop() {
    pickMode = 0;
}

float GBackdrop::groundTopAt(float x, float windowHeight) const {
    if (!ground) return windowHeight;
    // World pixels: the column's cell, and the view's lowest row.
    const float worldX = camera.x + x / worldScale;
    const int column = cellOf(worldX);
    int row = cellOf(camera.y + windowHeight / worldScale - 0.001f);
    const int viewTop = cellOf(camera.y);
    if (!solid(ground->getTile(column, row))) return windowHeight;
    while (row > viewTop && solid(ground->getTile(column, row - 1))) --row;
    return std::max(0.f, (static_cast<float>(row) * TileSize - camera.y) * worldScale);
}

void GBackdrop::draw(GHandler& handler) {
    const float w = handler.width, h = handler.height;
    handler.setTexCoord(-1.f, -1.f, -1.f);
    const auto paint = [&](glm::vec4 c) {
        const glm::vec4 s = shaded(c, shade);
        handler.setDrawColor(s.r, s.g, s.b, s.a);
    };
    // First: the window in one colour, which the renderer makes the frame's clear.
    if (!shown) {
        paint(flat);
        handler.addRect(0.f, 0.f, w, h);
        return;
    }
    // Every quad is opaque, and on the art's grid where the view keeps it on whole pixels.
    handler.setOpaqueGeometry(true);
    const bool wholePixels = handler.onWholePixels(glm::vec2(ArtPixel));
    if (wholePixels) handler.setWholePixelGeometry(true);
    paint(SkyColour);
    handler.addRect(0.f, 0.f, w, h);
    for (const Stripe& stripe : SkyStripes) {
        paint(stripe.dark ? SkyTop : SkyMiddle);
        handler.addRect(0.f, stripe.top, w, stripe.top + stripe.height);
    }

    // The clouds, behind the hills.
    const glm::vec2 cloudShift = layerShift(camera, CloudPace);
    for (const Cloud& cloud : Clouds) {
        const float loopX = cloud.x - std::fmod(cloudShift.x, CloudLoop);
        for (const float left : {loopX, loopX + CloudLoop, loopX - CloudLoop}) {
            const float top = cloud.y + cloudShift.y;
            if (left + cloud.width <= 0.f || left >= w || top >= h) continue;
            const float unit = snap(cloud.width / 8.f);
            paint(CloudShadow);
            handler.addRect(left, top + 2.f * unit, left + cloud.width, top + 3.f * unit);
            paint(CloudLight);
            handler.addRect(left + unit, top + unit, left + cloud.width - unit, top + 2.f * unit);
            handler.addRect(left + 2.f * unit, top, left + 5.f * unit, top + unit);
        }
    }

    // The hills, step by step across the window, equal neighbours as one run; each stops
    // where the level's solid ground begins in its column of cells.
    const glm::vec2 farShift = layerShift(camera, Far.pace), nearShift = layerShift(camera, Near.pace);
    const float cell = TileSize * worldScale;  // a column of cells, design pixels
    const float cellShift = camera.x * worldScale;
    const auto stepOf = [](float x, float shift, float column) {
        return static_cast<long>(std::floor((static_cast<double>(x) + shift) / column));
    };
    const auto stepEnd = [](long step, float shift, float column) {
        return static_cast<float>(static_cast<double>(step + 1) * column - shift);
    };
    runs.clear();
    for (float x = 0.f; x < w;) {
        const long farStep = stepOf(x, farShift.x, Far.column),
                   nearStep = stepOf(x, nearShift.x, Near.column);
        float end = std::min(
            {stepEnd(farStep, farShift.x, Far.column), stepEnd(nearStep, nearShift.x, Near.column), w});
        if (ground && cell > 0.f) end = std::min(end, stepEnd(stepOf(x, cellShift, cell), cellShift, cell));
        if (!(end > x)) end = x + Far.column;  // a camera so far out that floats lose the pixels
        const Run run{x, end, hillTop(Far, farStep, farShift.y), hillTop(Near, nearStep, nearShift.y),
                      groundTopAt(x, h)};
        if (!runs.empty() && run.farTop == runs.back().farTop && run.nearTop == runs.back().nearTop &&
            run.groundTop == runs.back().groundTop)
            runs.back().end = end;
        else
            runs.push_back(run);
        x = end;
    }
    // Each range in as few quads as it takes: neighbouring runs where it keeps its top and
    // its bottom as one (the near range changes less often than the runs do).
    const auto fill = [&](glm::vec4 rangeColour, auto top, auto bottom) {
        paint(rangeColour);
        for (std::size_t i = 0; i < runs.size();) {
            const float y0 = top(runs[i]), y1 = bottom(runs[i]);
            std::size_t j = i + 1;
            while (j < runs.size() && top(runs[j]) == y0 && bottom(runs[j]) == y1) ++j;
            if (y0 < y1) addRectOfPieces(handler, runs[i].start, y0, runs[j - 1].end, y1);
            i = j;
        }
    };
    fill(
        Far.colour, [](const Run& r) { return r.farTop; },
        [](const Run& r) { return std::min(r.nearTop, r.groundTop); });
    fill(
        Near.colour, [](const Run& r) { return r.nearTop; }, [](const Run& r) { return r.groundTop; });
    if (wholePixels) handler.setWholePixelGeometry(false);
    handler.setOpaqueGeometry(false);
}
