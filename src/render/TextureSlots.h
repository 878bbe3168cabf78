#pragma once

#include <GL/glew.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

// The 64 texture-array slots: slot 0 holds the font atlas, slot 1 is reserved, sprite sheets
// take slots from 2 up. Owns the slots' GL texture names (made by create, deleted by
// release), the cell size and layer count of what each holds and which are free; remembers
// the slot bound to texture unit 0 (-1: unknown, the next bind makes the GL call).
class TextureSlots {
public:
    static constexpr int Count = 64;
    static bool valid(int slot) { return slot >= 0 && slot < Count; }

    TextureSlots();
    // Makes the texture names (GL context required); every slot free, none bound.
    void create();
    void release();

    // The first free slot, now taken; -1 when all 64 are taken.
    int allocate();
    // Takes `slot` out of allocate's choice (the font and reserved slots).
    void reserve(int slot);
    // Gives `slot` back to allocate; its texture stays until reloaded.
    void giveBack(int slot);
    bool isFree(int slot) const { return valid(slot) && freeFlags[slot]; }

    // Cuts the image into cellWidth x cellHeight layers, or loads it whole when either is 0,
    // and takes the slot. False when the image cannot be loaded (the slot is then taken
    // but holds nothing); true too for a slot out of range, which is only reported.
    bool load(int slot, const std::string& path, int cellWidth, int cellHeight);
    void createWhite(int slot, int width, int height, int layers);
    // Replaces a rectangle of one layer; rectangles outside the slot's storage are refused.
    void updateRegion(int slot, int layer, glm::vec2 from, glm::vec2 to, const unsigned char* rgba);
    // Reads the whole texture back, RGBA, layer after layer; empty for a slot holding nothing.
    void read(int slot, std::vector<unsigned char>& rgba);

    // Binds `slot` to texture unit 0 and records it; does nothing for a number out of range.
    void bind(int slot);
    // Binds the slot recorded as bound again (no texture when none is), to the active unit.
    void rebindBound() const;
    int bound() const { return boundSlot; }
    // Records `slot` as bound without a GL call.
    void markBound(int slot) { boundSlot = slot; }
    GLuint name(int slot) const { return valid(slot) ? names[slot] : 0; }
    // Cell width, cell height, layers of a loaded slot.
    glm::vec3 size(int slot) const { return valid(slot) ? sizes[slot] : glm::vec3(0.f); }

    // Per slot: not taken. Public as GHandler::textureSlotFree, which hosts read and set.
    bool freeFlags[Count];

private:
    GLuint names[Count] = {};
    glm::vec3 sizes[Count] = {};  // cell w, cell h, layers
    int boundSlot = -1;
};
