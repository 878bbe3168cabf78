// A ".sprt" sheet through the sprite manager's whole path: read from a file, parsed, its
// image cut into a real texture array slot, its sprites built and looked up. Needs an X
// display (scripts/fuzz starts Xvfb when none is set) for the GL context the slots live in.
// Sheets naming an image other than the shipped ones are skipped: an image that cannot be
// loaded ends the game with status 67, which is what must happen, not a fault.
#include <GL/glew.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "render/GHandler.h"
#include "render/RendererBringUp.h"
#include "scene/GSpriteManager.h"
#include "scene/SpriteSheet.h"
#include "scoped_work_dir.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<ScopedWorkDir> work;  // removed at exit
fs::path workDir;                     // a copy of the assets: the sheets' images and the shaders
fs::path fuzzerDir;                   // the fuzzer's own: corpus paths and crash files are relative to it
sf::RenderWindow* window = nullptr;   // owned here for the whole run, never deleted: exit ends it

bool shippedImage(const std::string& name) {
    return name == "Sprites.png" || name == "Tiles.png";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const DisplayCheck display;  // held until the window has its own connection
    if (display.status() != 0) {
        std::cerr << "sprite_manager_fuzz needs an X display for its GL context\n";
        std::exit(1);
    }
    work = std::make_unique<ScopedWorkDir>("qv-sprite-fuzz", ScopedWorkDir::Entry::Stay);
    workDir = work->dir();
    fuzzerDir = fs::current_path();
    work->copyFilesFrom(QV_ASSETS_DIR);
    fs::current_path(workDir);

    window = new sf::RenderWindow(sf::VideoMode(64, 64, 32), "Quelvarde fuzz", sf::Style::None,
                                  sf::ContextSettings(24, 8, 0, 3, 3));
    if (bringUpRenderer(*window) != 0) std::abort();
    fs::current_path(fuzzerDir);
    std::cout.setstate(std::ios::failbit);  // the slot number and cell counts, every input
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SpriteSheet sheet = parseSpriteSheet(text);
    if (sheet.complete && !shippedImage(sheet.imageName)) return -1;

    fs::current_path(workDir);
    std::ofstream("Fuzz.sprt", std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(size));
    // The slot the manager will take: the first free one.
    int slot = -1;
    for (int i = 0; sheet.complete && i < GHandler::TextureSlotCount && slot < 0; ++i)
        if (gHandler.textureSlotFree[i]) slot = i;
    {
        GSpriteManager manager;
        manager.load("Fuzz.sprt");
        if (manager.entries.size() != sheet.records.size()) std::abort();

        // Lookups walk the list: a bounded number keeps each input linear.
        for (std::size_t i = 0; i < std::min<std::size_t>(sheet.records.size(), 32); ++i) {
            const GSprite sprite = manager.get(sheet.records[i].name);
            if (sprite.texSlot != slot) std::abort();
        }
    }
    // Every input takes a fresh slot; give it back so the 62 free ones never run out.
    if (GHandler::validSlot(slot)) gHandler.freeTextureSlot(slot);
    fs::current_path(fuzzerDir);
    return 0;
}
