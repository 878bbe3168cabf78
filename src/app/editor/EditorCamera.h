#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "app/editor/EditorView.h"
#include "app/editor/EditorZoom.h"

class World;

// The editor's camera: the arrow bindings pan it, the wheel and + and - zoom it about a point.
// It is the editor's one writer of the world's camera (play moves it while a route is watched
// or a test played).
class EditorCamera {
public:
    // The camera bindings held during one update.
    struct Keys {
        bool up = false;
        bool down = false;
        bool left = false;
        bool right = false;
        bool fast = false;  // Shift: FastFactor times the speed
    };
    static constexpr float Speed = 100.f;  // world pixels per second
    static constexpr float FastFactor = 4.f;

    explicit EditorCamera(World& shown) : world(shown) {}

    void pan(float seconds, Keys keys);
    // Zooms `steps` in (positive) or out, within the ladder, keeping the cell under window
    // point `at` where it is (EditorZoom.h); the words for the message line, "Zoom 50%".
    std::string zoomBy(int steps, glm::vec2 at, glm::vec2 window);
    // Back to the play scale about the window's centre.
    void toPlayScale(glm::vec2 window);
    // How the world is shown in a window this big: at the zoom's scale, or at the play scale.
    EditorView view(glm::vec2 window, bool playScale) const;

    EditorZoom zoom;

private:
    World& world;
};
