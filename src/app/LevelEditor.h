#pragma once

#include <glm/vec2.hpp>

class GamePlaying;

// The level editor, a mode of the playing state switched with D. It keeps no state of its
// own: it works on the state's brush, brush preview, camera, tiles, player and entities.
// Mouse input comes from the renderer (cursor in window pixels, button state); the camera
// keys from the real-time keyboard, or from the caller through step().
class LevelEditor {
public:
    // The camera bindings held during one update.
    struct CameraKeys {
        bool up = false;
        bool down = false;
        bool left = false;
        bool right = false;
    };

    static constexpr float CameraSpeed = 100.f;  // world pixels per second
    static constexpr float PreviewScale = 2.f;   // window pixels per world pixel

    explicit LevelEditor(GamePlaying& playing) : playing(playing) {}

    // Editor keys (SFML codes): L loads and S saves "Level.lvl", 1 to 4 pick a tile brush,
    // 0 the eraser, H drops a Hatman at the cursor. The caller sends them only in edit mode.
    void onKey(int code);
    // One editor update with the camera keys held now.
    void update(float seconds);
    // One editor update with the given camera keys: preview, camera, painting with the left
    // button, placing the player with the other. seconds is not slowed by slow motion.
    void step(float seconds, CameraKeys keys);

    // The world position under the renderer's cursor: window pixels / 2 + camera.
    glm::vec2 cursorWorld() const;

    // The camera bindings held now; none while the renderer has no window.
    static CameraKeys heldCameraKeys();

private:
    void showPreview();

    GamePlaying& playing;
};
