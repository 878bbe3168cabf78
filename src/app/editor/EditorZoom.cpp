#include "app/editor/EditorZoom.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

float EditorZoom::wholeLevelScale(glm::vec2 window) {
    const float fits = std::min(window.x / LevelWidth, window.y / LevelHeight);
    // A window with no size yet shows the play scale rather than nothing.
    if (!(fits > 0.f)) return WorldScale;
    return std::min(fits, WorldScale);
}

int EditorZoom::stepCount(glm::vec2 window) {
    const float whole = wholeLevelScale(window);
    int above = 0;
    // A fixed step within a hair of the whole-level scale would be the same view twice.
    while (above < LadderSteps && Ladder[above] > whole * 1.001f) ++above;
    return above + 1;
}

float EditorZoom::scaleAt(int step, glm::vec2 window) {
    const int count = stepCount(window);
    const int shown = std::clamp(step, 0, count - 1);
    return shown == count - 1 ? wholeLevelScale(window) : Ladder[shown];
}

int EditorZoom::stepIn(glm::vec2 window) const {
    return std::clamp(step, 0, stepCount(window) - 1);
}

int EditorZoom::percent(glm::vec2 window) const {
    return static_cast<int>(std::lround(100.f * scale(window) / WorldScale));
}

namespace {

// The camera coordinate on one axis: `keep` (a world coordinate) stays at window coordinate
// `at`, unless the window shows the whole `level` length on this axis.
float cameraOnAxis(float keep, float at, float scale, float window, float level) {
    const float camera = keep - at / scale;
    const float shown = window / scale;
    if (shown < level) return camera;
    // The level inside the view: camera in [level - shown, 0], whole pixels at both ends so
    // that the camera as drawn (rounded) stays inside too.
    return std::clamp(camera, std::ceil(level - shown), 0.f);
}

}  // namespace

EditorView zoomedView(const EditorView& from, float scale, glm::vec2 at, glm::vec2 window) {
    const glm::vec2 point = from.toWorld(at);
    const glm::vec2 cell = glm::floor(point / TileSize) * TileSize;
    // Half a pixel in from the cell's edges: the rounding of the camera moves the point by no
    // more than that. 0.51 on the far side: a half rounds away from zero.
    const glm::vec2 keep = glm::clamp(point, cell + 0.5f, cell + TileSize - 0.51f);
    EditorView to;
    to.scale = scale;
    to.camera = {cameraOnAxis(keep.x, at.x, scale, window.x, LevelWidth),
                 cameraOnAxis(keep.y, at.y, scale, window.y, LevelHeight)};
    return to;
}
