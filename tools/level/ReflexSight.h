#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

class Entity;
class ReflexDice;
class World;

// A Hatman or a stink cloud as the reflex player has seen it.
struct SeenHazard {
    glm::vec2 position{0.f, 0.f};  // centre, world pixels
    glm::vec2 velocity{0.f, 0.f};  // world pixels per second (a Hatman stands)
    bool hatman = false;           // else a cloud
};

// What the reflex player knows of a level: only what the screen has shown her, each cell and
// each enemy from the moment she noticed it, a reaction time after it first came into view.
// What she has once seen she remembers.
class ReflexSight {
public:
    // A cell whose kind she does not know yet; past every tile kind.
    static constexpr std::uint16_t Unknown = 0x100;

    // Nothing seen yet of the world's level.
    explicit ReflexSight(const World& world);

    // Looks at the screen as play shows it before update `step`: the 400 x 320 world pixels
    // under the world's drawn camera. What comes into view for the first time is noticed a
    // reaction time later, drawn from `dice` once for all that appeared together. True when
    // something becomes noticed at `step` itself: news she may act on now.
    bool look(const World& world, int step, ReflexDice& dice, int fastestMs, int slowestMs);

    // The kind of a cell as she knows it now, Unknown before she has noticed it; outside the
    // level there is nothing to find out: empty.
    std::uint16_t kindAt(int cellX, int cellY) const {
        if (cellX < 0 || cellY < 0 || static_cast<std::uint32_t>(cellX) >= columns ||
            static_cast<std::uint32_t>(cellY) >= rows)
            return 0xFF;
        return known[static_cast<std::size_t>(cellX) + columns * static_cast<std::size_t>(cellY)];
    }
    // The same by the cell's index, x + columns * y, inside the level.
    std::uint16_t kindOfCell(std::size_t index) const { return known[index]; }
    // The Hatmen she has noticed, wherever they are now, and the clouds she has noticed and
    // still sees (one out of sight flies on unseen).
    std::vector<SeenHazard> hazards() const;

    std::uint32_t columns, rows;

private:
    struct Pending {
        std::size_t cell;
        int at;  // the step she notices it
    };
    struct Noticed {
        const Entity* entity;
        int at;
    };

    const std::vector<std::uint8_t>& tiles;  // the world's
    std::vector<std::uint16_t> known;        // per cell: its kind once noticed, else Unknown
    std::vector<bool> seen;                  // per cell: it has come into view
    std::vector<Pending> pending;            // seen, not yet noticed
    std::vector<Noticed> entities;           // seen, noticed from `at` on
    int now = 0;                             // the step of the last look
    glm::vec2 viewCorner{0.f, 0.f};          // of the last look
};
