#include "scene/GBackdrop.h"

#include <algorithm>
#include <cmath>

#include "render/GHandler.h"
#include "world/LevelGeometry.h"

namespace {

constexpr float Pi = 3.14159265f;

// One sine of a hill line: a height in design pixels over a period in design pixels.
struct Wave {
    float height, period, phase;
};

// A range of hills: its line is the sum of three waves about `top` (design pixels from the
// window's top when the camera is at the level's bottom), drawn in steps of `column`.
struct Hills {
    float top;
    Wave waves[3];
    float column;    // design pixels per step of the line
    glm::vec2 pace;  // fraction of the camera's motion, across and up and down
    glm::vec4 colour;
};

constexpr Hills Far{300.f,
                    {{34.f, 610.f, 0.4f}, {18.f, 290.f, 2.1f}, {8.f, 130.f, 4.0f}},
                    8.f,
                    GBackdrop::FarPace,
                    GBackdrop::FarColour};
constexpr Hills Near{392.f,
                     {{26.f, 470.f, 1.3f}, {14.f, 230.f, 5.2f}, {6.f, 110.f, 0.7f}},
                     8.f,
                     GBackdrop::NearPace,
                     GBackdrop::NearColour};

// The sky: bands from the window's top, each BandHeight tall, ending in the horizon's colour,
// which goes on down to the hills.
constexpr int BandCount = 6;
constexpr float BandHeight = GBackdrop::HorizonTop / BandCount;
constexpr float HorizonTop = GBackdrop::HorizonTop;
constexpr glm::vec4 SkyTop{168.f / 255.f, 199.f / 255.f, 227.f / 255.f, 1.f};
constexpr glm::vec4 SkyHorizon{230.f / 255.f, 235.f / 255.f, 219.f / 255.f, 1.f};

// Clouds drift at a small fraction of the camera's pace, across a loop of this many design
// pixels, each a few flat blocks in two whites.
constexpr float CloudLoop = 2400.f;
constexpr glm::vec2 CloudPace = GBackdrop::CloudPace;
constexpr glm::vec4 CloudLight{247.f / 255.f, 247.f / 255.f, 240.f / 255.f, 1.f};
constexpr glm::vec4 CloudShadow{219.f / 255.f, 227.f / 255.f, 230.f / 255.f, 1.f};
struct Cloud {
    float x, y, width;  // design pixels: left edge in the loop, top, base width
};
// Low enough to clear the horizon's band even with the camera at the level's top.
constexpr Cloud Clouds[] = {{60.f, 40.f, 96.f},   {430.f, 80.f, 64.f},   {760.f, 24.f, 128.f},
                            {1150.f, 64.f, 80.f}, {1530.f, 32.f, 112.f}, {1930.f, 88.f, 72.f}};

// The camera height at which the hills stand at their `top`: the level's bottom.
constexpr float ReferenceCameraY = LevelHeight - WorldView.y;

float snap(float v) {
    return std::round(v / GBackdrop::ArtPixel) * GBackdrop::ArtPixel;
}

// Design pixels the layer has moved for the camera: whole art pixels.
glm::vec2 layerShift(glm::vec2 camera, glm::vec2 pace) {
    return {snap(camera.x * WorldScale * pace.x), snap((ReferenceCameraY - camera.y) * WorldScale * pace.y)};
}

// The top of step `index` of a range, down by `drop`; never above the horizon's band.
float hillTop(const Hills& hills, long index, float drop) {
    const float u = static_cast<float>(index) * hills.column;
    float h = hills.top + drop;
    for (const Wave& w : hills.waves) h -= w.height * std::sin(2.f * Pi * u / w.period + w.phase);
    return std::max(snap(h), HorizonTop);
}

glm::vec4 shaded(glm::vec4 c, float shade) {
    return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

}  // namespace

GBackdrop::GBackdrop() {
    pickMode = 0;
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
    const bool wholePixels = handler.onWholePixels(glm::vec2(ArtPixel));
    if (wholePixels) handler.setWholePixelGeometry(true);
    paint(Near.colour);
    handler.addRect(0.f, 0.f, w, h);

    // The sky's bands above the horizon, whole across: no hill reaches them.
    for (int band = 0; band < BandCount; ++band) {
        const float t = static_cast<float>(band) / BandCount;
        paint(SkyTop + (SkyHorizon - SkyTop) * t);
        handler.addRect(0.f, static_cast<float>(band) * BandHeight, w, std::min(h, (band + 1) * BandHeight));
    }

    // Below them, step by step across the window: the horizon's sky down to the first hill,
    // the distant hills down to the nearer ones; the nearer ones are the clear. Equal
    // neighbouring steps are drawn as one.
    const glm::vec2 farShift = layerShift(camera, Far.pace), nearShift = layerShift(camera, Near.pace);
    const auto stepOf = [](float x, float shift, float column) {
        return static_cast<long>(std::floor((static_cast<double>(x) + shift) / column));
    };
    const auto stepEnd = [](long step, float shift, float column) {
        return static_cast<float>(static_cast<double>(step + 1) * column - shift);
    };
    float runStart = 0.f, runFar = 0.f, runNear = 0.f;
    const auto emitRun = [&](float runEnd) {
        if (runEnd <= runStart) return;
        const float skyBottom = std::min({runFar, runNear, h});
        if (skyBottom > HorizonTop) {
            paint(SkyHorizon);
            handler.addRect(runStart, HorizonTop, runEnd, skyBottom);
        }
        const float farBottom = std::min(runNear, h);
        if (runFar < farBottom) {
            paint(Far.colour);
            handler.addRect(runStart, runFar, runEnd, farBottom);
        }
    };
    for (float x = 0.f; x < w;) {
        const long farStep = stepOf(x, farShift.x, Far.column),
                   nearStep = stepOf(x, nearShift.x, Near.column);
        float end = std::min(
            {stepEnd(farStep, farShift.x, Far.column), stepEnd(nearStep, nearShift.x, Near.column), w});
        if (!(end > x)) end = x + Far.column;  // a camera so far out that floats lose the pixels
        const float farTop = hillTop(Far, farStep, farShift.y),
                    nearTop = hillTop(Near, nearStep, nearShift.y);
        if (x == 0.f || farTop != runFar || nearTop != runNear) {
            emitRun(x);
            runStart = x;
            runFar = farTop;
            runNear = nearTop;
        }
        x = end;
    }
    emitRun(w);

    // The clouds, over the sky and behind the distant hills: drawn before them would need
    // the hills after, so they are drawn only above the hills' highest point.
    const glm::vec2 cloudShift = layerShift(camera, CloudPace);
    for (const Cloud& cloud : Clouds) {
        const float loopX = cloud.x - std::fmod(cloudShift.x, CloudLoop);
        for (const float left : {loopX, loopX + CloudLoop, loopX - CloudLoop}) {
            if (left + cloud.width <= 0.f || left >= w) continue;
            const float top = cloud.y + cloudShift.y;
            const float unit = snap(cloud.width / 8.f);
            if (top + 3.f * unit > HorizonTop) continue;
            paint(CloudShadow);
            handler.addRect(left, top + 2.f * unit, left + cloud.width, top + 3.f * unit);
            paint(CloudLight);
            handler.addRect(left + unit, top + unit, left + cloud.width - unit, top + 2.f * unit);
            handler.addRect(left + 2.f * unit, top, left + 5.f * unit, top + unit);
        }
    }
    if (wholePixels) handler.setWholePixelGeometry(false);
}
