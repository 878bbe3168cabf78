// The editor's zoom steps: the wheel and the + and - keys, and the way back to the play
// scale when the editor is left.
#include <algorithm>
#include <string>

#include "app/editor/LevelEditor.h"
#include "render/GHandler.h"
#include "world/World.h"

glm::vec2 LevelEditor::windowSize() {
    return {gHandler.width, gHandler.height};
}

void LevelEditor::zoomBy(int steps, glm::vec2 at) {
    const glm::vec2 window = windowSize();
    const EditorView before = view();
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
    status.showMessage(text, EditorStatus::MessageSeconds);
}

void LevelEditor::zoomToPlayScale() {
    if (zoom.step == 0) return;
    const glm::vec2 window = windowSize();
    const EditorView before = view();
    zoom.step = 0;
    world.camera = zoomedView(before, WorldScale, window / 2.f, window).camera;
}
