#pragma once

// The window the screens are laid out for, in pixels.
constexpr unsigned DesignWidth = 800;
constexpr unsigned DesignHeight = 640;
// The menus' column: their buttons and the title's chooser span the middle half.
constexpr float MenuColumnLeft = DesignWidth / 4.f;
constexpr float MenuColumnRight = 3.f * DesignWidth / 4.f;
// The smallest window the game lets itself be: the screens at half size, where the menus'
// text is still legible. Any larger window shows them scaled to fit.
constexpr unsigned MinWindowWidth = DesignWidth / 2;
constexpr unsigned MinWindowHeight = DesignHeight / 2;

// What each render layer holds on the game's screens (layers are drawn 0 first).
namespace ScreenLayer {
constexpr unsigned Backdrop = 2;  // play's background colour
constexpr unsigned Content = 3;   // menu buttons and prompts; in play the world, at WorldScale
constexpr unsigned Overlay = 4;   // the pause veil, the HUD and the editor's overlays
}  // namespace ScreenLayer
