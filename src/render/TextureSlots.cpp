// The 64 texture-array slots: whole images as one layer, or images cut into cells.
#include "render/TextureSlots.h"

#include <SFML/Graphics/Image.hpp>
#include <iostream>
#include <vector>

namespace {
// Acts on the texture bound to GL_TEXTURE_2D_ARRAY, so callers bind the slot first. The minifying
// filter must be set: GL's default expects mipmaps, and with level 0 alone the texture would be
// incomplete.
void setSlotParameters() {
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Anisotropy stays at 1: with nearest filtering and no mipmaps it buys nothing, and some
    // drivers (llvmpipe) then sample past a glyph cell's edge and wrap its left column in.
    glTexParameterf(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.f);
}
}  // namespace

// freeFlags has no initializer of its own, so it is filled here; no GL call is made, so a context
// is not needed yet.
TextureSlots::TextureSlots() {
    for (bool& free : freeFlags) free = true;
}

// Overwrites the names, so creating again must follow a release, or the earlier textures can no
// longer be deleted.
void TextureSlots::create() {
    glGenTextures(Count, names);
    for (bool& free : freeFlags) free = true;
    boundSlot = -1;
}

void TextureSlots::release() {
    glDeleteTextures(Count, names);
    // GL ignores name 0 in glDeleteTextures, so a second release does nothing.
    for (GLuint& name : names) name = 0;
}

// Takes the lowest free number: with 0 and 1 reserved the first result is 2, and a slot given back
// is reused before higher free ones.
int TextureSlots::allocate() {
    for (int slot = 0; slot < Count; ++slot) {
        if (freeFlags[slot]) {
            freeFlags[slot] = false;
            return slot;
        }
    }
    return -1;
}

void TextureSlots::reserve(int slot) {
    if (valid(slot)) freeFlags[slot] = false;
}

void TextureSlots::giveBack(int slot) {
    if (valid(slot)) freeFlags[slot] = true;
}

// Loads one layer for a whole image or one per cell, numbered row by row from the top left. Any
// earlier storage of the slot is replaced, and sizes records what updateRegion and read later
// check against.
bool TextureSlots::load(int slot, const std::string& path, int cellWidth, int cellHeight) {
    if (!valid(slot)) {
        std::cout << "Texture slot " << slot << " out of range for " << path << '\n';
        return true;
    }
    sf::Image image;
    image.loadFromFile(path);  // reports its own failure on SFML's error output
    const unsigned imageWidth = image.getSize().x, imageHeight = image.getSize().y;
    freeFlags[slot] = false;
    glBindTexture(GL_TEXTURE_2D_ARRAY, names[slot]);
    if (imageWidth == 0 || imageHeight == 0) return false;

    if (cellWidth <= 0 || cellHeight <= 0) {
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, imageWidth, imageHeight, 1, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.getPixelsPtr());
        sizes[slot] = glm::vec3(imageWidth, imageHeight, 1.f);
    } else {
        const unsigned cw = static_cast<unsigned>(cellWidth), ch = static_cast<unsigned>(cellHeight);
        // Whole cells only: a 130 x 64 image in 32 x 32 cells gives 4 columns and 2 rows, 8
        // layers, and the last 2 pixel columns are left out. A cell larger than the image gives 0
        // layers and an empty block.
        const unsigned columns = imageWidth / cw, rows = imageHeight / ch;
        const unsigned layerTotal = columns * rows;
        sizes[slot] = glm::vec3(cw, ch, layerTotal);
        std::cout << "A=" << columns << " B=" << rows << '\n';
        // One block laid out layer after layer, so the array is filled by a single upload.
        std::vector<sf::Uint8> block(static_cast<std::size_t>(cw) * ch * layerTotal * 4);
        const sf::Uint8* pixels = image.getPixelsPtr();
        for (unsigned r = 0; r < rows; ++r)
            for (unsigned c = 0; c < columns; ++c)
                for (unsigned y = 0; y < ch; ++y) {
                    // Copies one pixel row of a cell. With a 128-wide image, 32 x 32 cells, r = 1,
                    // c = 2 and y = 3, it reads from byte (35 * 128 + 64) * 4 = 18176 and writes
                    // layer 6 at byte (6 * 32 + 3) * 32 * 4 = 24960.
                    const std::size_t from = (static_cast<std::size_t>(r * ch + y) * imageWidth + c * cw) * 4;
                    const std::size_t to = ((static_cast<std::size_t>(r * columns + c) * ch + y) * cw) * 4;
                    std::copy(pixels + from, pixels + from + cw * 4, block.begin() + to);
                }
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, cw, ch, layerTotal, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     block.empty() ? nullptr : block.data());
    }
    setSlotParameters();
    // The bind above replaced the active unit's texture, so the recorded slot no longer holds;
    // until bind or markBound sets one, rebindBound binds texture 0.
    boundSlot = -1;
    return true;
}

void TextureSlots::createWhite(int slot, int slotWidth, int slotHeight, int layerTotal) {
    // Checked before the multiplication below, where a negative size would turn into a huge
    // unsigned one.
    if (!valid(slot) || slotWidth <= 0 || slotHeight <= 0 || layerTotal <= 0) return;
    freeFlags[slot] = false;
    std::vector<sf::Uint8> white(static_cast<std::size_t>(slotWidth) * slotHeight * layerTotal * 4, 255);
    glBindTexture(GL_TEXTURE_2D_ARRAY, names[slot]);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, slotWidth, slotHeight, layerTotal, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, white.data());
    setSlotParameters();
    sizes[slot] = glm::vec3(slotWidth, slotHeight, layerTotal);
    boundSlot = -1;
}

// rgba must hold w * h * 4 bytes, rows without gaps: from (8, 0) to (16, 8) takes 256. Fractions
// are cut off. A slot never loaded has size 0, so every rectangle in it is refused.
void TextureSlots::updateRegion(int slot, int layer, glm::vec2 from, glm::vec2 to,
                                const unsigned char* rgba) {
    if (!valid(slot) || !rgba) return;
    const int w = static_cast<int>(to.x - from.x), h = static_cast<int>(to.y - from.y);
    const glm::vec3 size = sizes[slot];
    // Refuse rectangles outside the slot's storage rather than let GL read past rgba.
    if (w <= 0 || h <= 0 || from.x < 0 || from.y < 0 || layer < 0 || from.x + w > size.x ||
        from.y + h > size.y || layer >= size.z)
        return;
    glBindTexture(GL_TEXTURE_2D_ARRAY, names[slot]);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, static_cast<GLint>(from.x), static_cast<GLint>(from.y), layer, w,
                    h, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    boundSlot = -1;
}

void TextureSlots::read(int slot, std::vector<unsigned char>& rgba) {
    rgba.clear();
    if (!valid(slot)) return;
    const glm::vec3 size = sizes[slot];
    const std::size_t bytes = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) *
                              static_cast<std::size_t>(size.z) * 4;
    if (bytes == 0) return;
    rgba.resize(bytes);
    glBindTexture(GL_TEXTURE_2D_ARRAY, names[slot]);
    // Rows are written without padding, matching the byte count computed above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    boundSlot = -1;
}

// Leaves unit 0 active, and makes the GL calls even when `slot` is already the recorded one.
void TextureSlots::bind(int slot) {
    if (!valid(slot)) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, names[slot]);
    boundSlot = slot;
}

void TextureSlots::rebindBound() const {
    glBindTexture(GL_TEXTURE_2D_ARRAY, name(boundSlot));
}
