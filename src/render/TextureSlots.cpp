// The 64 texture-array slots: whole images as one layer, or images cut into cells.
#include <SFML/Graphics/Image.hpp>
#include <iostream>
#include <vector>

#include "render/GHandler.h"

namespace {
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

int GHandler::allocateTextureSlot() {
    for (int slot = 0; slot < TextureSlotCount; ++slot) {
        if (textureSlotFree[slot]) {
            textureSlotFree[slot] = false;
            return slot;
        }
    }
    return -1;
}

void GHandler::reserveTextureSlot(int slot) {
    if (validSlot(slot)) textureSlotFree[slot] = false;
}

void GHandler::freeTextureSlot(int slot) {
    if (validSlot(slot)) textureSlotFree[slot] = true;
}

bool GHandler::loadTextureSlot(int slot, const std::string& path, int cellWidth, int cellHeight) {
    if (!validSlot(slot)) {
        std::cout << "Texture slot " << slot << " out of range for " << path << '\n';
        return true;
    }
    sf::Image image;
    image.loadFromFile(path);  // reports its own failure on SFML's error output
    const unsigned imageWidth = image.getSize().x, imageHeight = image.getSize().y;
    textureSlotFree[slot] = false;
    glBindTexture(GL_TEXTURE_2D_ARRAY, textureSlots[slot]);
    if (imageWidth == 0 || imageHeight == 0) return false;

    if (cellWidth <= 0 || cellHeight <= 0) {
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, imageWidth, imageHeight, 1, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.getPixelsPtr());
        slotSize[slot] = glm::vec3(imageWidth, imageHeight, 1.f);
    } else {
        const unsigned cw = static_cast<unsigned>(cellWidth), ch = static_cast<unsigned>(cellHeight);
        const unsigned columns = imageWidth / cw, rows = imageHeight / ch;
        const unsigned layerTotal = columns * rows;
        slotSize[slot] = glm::vec3(cw, ch, layerTotal);
        std::cout << "A=" << columns << " B=" << rows << '\n';
        // One block laid out layer after layer, so the array is filled by a single upload.
        std::vector<sf::Uint8> block(static_cast<std::size_t>(cw) * ch * layerTotal * 4);
        const sf::Uint8* pixels = image.getPixelsPtr();
        for (unsigned r = 0; r < rows; ++r)
            for (unsigned c = 0; c < columns; ++c)
                for (unsigned y = 0; y < ch; ++y) {
                    const std::size_t from = (static_cast<std::size_t>(r * ch + y) * imageWidth + c * cw) * 4;
                    const std::size_t to = ((static_cast<std::size_t>(r * columns + c) * ch + y) * cw) * 4;
                    std::copy(pixels + from, pixels + from + cw * 4, block.begin() + to);
                }
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, cw, ch, layerTotal, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     block.empty() ? nullptr : block.data());
    }
    setSlotParameters();
    boundSlot = -1;
    return true;
}

void GHandler::createWhiteTextureSlot(int slot, int slotWidth, int slotHeight, int layerTotal) {
    if (!validSlot(slot) || slotWidth <= 0 || slotHeight <= 0 || layerTotal <= 0) return;
    textureSlotFree[slot] = false;
    std::vector<sf::Uint8> white(static_cast<std::size_t>(slotWidth) * slotHeight * layerTotal * 4, 255);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textureSlots[slot]);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, slotWidth, slotHeight, layerTotal, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, white.data());
    setSlotParameters();
    slotSize[slot] = glm::vec3(slotWidth, slotHeight, layerTotal);
    boundSlot = -1;
}

void GHandler::updateTextureSlotRegion(int slot, int layer, glm::vec2 from, glm::vec2 to,
                                       const unsigned char* rgba) {
    if (!validSlot(slot) || !rgba) return;
    const int w = static_cast<int>(to.x - from.x), h = static_cast<int>(to.y - from.y);
    const glm::vec3 size = slotSize[slot];
    // Refuse rectangles outside the slot's storage rather than let GL read past rgba.
    if (w <= 0 || h <= 0 || from.x < 0 || from.y < 0 || layer < 0 || from.x + w > size.x ||
        from.y + h > size.y || layer >= size.z)
        return;
    glBindTexture(GL_TEXTURE_2D_ARRAY, textureSlots[slot]);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, static_cast<GLint>(from.x), static_cast<GLint>(from.y), layer, w,
                    h, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    boundSlot = -1;
}
