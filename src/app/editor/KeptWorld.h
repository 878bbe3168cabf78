#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "app/level/LevelFile.h"

class World;

// What play changes in a world, kept to be put back when the editor takes the world again:
// the entities (by type, position and motion, at their places in the walk), the player's
// whole state, the camera, the checkpoints touched. Tiles are only read by play, so they are not kept.
class KeptWorld {
public:
    // Keeps the world as it stands; queued removals are carried out first.
    void keep(World& world);
    // Puts the world back as keep() found it: whatever play made, moved or removed goes, the
    // kept entities come back at their places, and play's end request is dropped.
    void restore(World& world) const;

private:
    struct KeptEntity {
        std::size_t index = 0;
        LevelRecord record;
        glm::vec2 velocity{0.f, 0.f};
        float fireTimer = 0.f;
    };
    struct KeptPlayer {
        glm::vec2 position{0.f, 0.f};
        glm::vec2 velocity{0.f, 0.f};
        int health = 0;
        float fallTop = 0.f;
        bool airborne = false;
        float hurtTimer = 0.f;
        bool killedBySpikes = false;
        bool facingLeft = false;
    };

    std::vector<KeptEntity> entities;
    bool hadPlayer = false;
    KeptPlayer player;
    glm::vec2 camera{0.f, 0.f};
    float cameraLead = 0.f;
    std::optional<glm::ivec2> lastCheckpoint;
    std::vector<glm::ivec2> raisedCheckpoints;
};
