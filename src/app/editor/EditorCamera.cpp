/*
 * Moves and zooms the editor's view by writing the world's camera. Each zoom takes the current
 * view first, then changes the step, and computes the new camera from the two.
 */
#include "app/editor/EditorCamera.h"

#include <algorithm>

#include "world/World.h"

void EditorCamera::pan(float seconds, Keys keys) {
    glm::vec2& camera = world.camera;
    // In world pixels: half a second with fast held moves 0.5 * 100 * 4 = 200, whatever the zoom.
    // Opposite keys cancel out.
    const float move = seconds * Speed * (keys.fast ? FastFactor : 1.f);
    if (keys.up) camera.y -= move;
    if (keys.down) camera.y += move;
    if (keys.left) camera.x -= move;
    if (keys.right) camera.x += move;
}

std::string EditorCamera::zoomBy(int steps, glm::vec2 at, glm::vec2 window) {
    const EditorView before = view(window, false);
    const int from = zoom.stepIn(window);
    // Steps count outwards: zooming in goes down the ladder.
    const int to = std::clamp(from - steps, 0, EditorZoom::stepCount(window) - 1);
    if (to != from) {
        zoom.step = to;
        world.camera = zoomedView(before, zoom.scale(window), at, window).camera;
    }
    // Said at the ends too, so a step that does nothing shows why.
    std::string text = "Zoom " + std::to_string(zoom.percent(window)) + "%";
    if (zoom.wholeLevel(window))
        text += ", the whole level";
    else if (zoom.step == 0)
        text += ", as in play";
    return text;
}

void EditorCamera::toPlayScale(glm::vec2 window) {
    if (zoom.step == 0) return;
    // Must come before the step is reset, or the old scale would be lost.
    const EditorView before = view(window, false);
    zoom.step = 0;
    world.camera = zoomedView(before, WorldScale, window / 2.f, window).camera;
}

EditorView EditorCamera::view(glm::vec2 window, bool playScale) const {
    EditorView shown;
    shown.camera = world.shownCamera();
    shown.scale = playScale ? WorldScale : zoom.scale(window);
    return shown;
}
