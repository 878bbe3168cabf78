#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <utility>
#include <vector>

#include "world/GridPlayer.h"
#include "world/TrialWorld.h"

// The player alone on a copy of a level's tiles: the game's player step, spikes, the flag
// and the level's edges, without enemies or thrown clouds. Standing clouds, when given, are
// kept as places she must not touch. Cheap enough to play a level for minutes of game time
// hundreds of times.
class GridTrial : public TrialWorld {
public:
    // A copy of `tiles` (columns x rows kinds, row by row from the top, 16-pixel cells); the
    // player's box has half extents `halfSize` and starts at `start`, its centre.
    GridTrial(const std::vector<std::uint8_t>& tiles, std::uint32_t columns, std::uint32_t rows,
              glm::vec2 start, glm::vec2 halfSize);
    // A cloud that never moves hits her whenever she comes by and knocks her back, which a
    // route of held keys does not survive: a step that touches one of `clouds` (centres,
    // world pixels) ends play as a spike does.
    void setStandingClouds(std::vector<glm::vec2> clouds) { standingClouds = std::move(clouds); }
    GridTrial(const GridTrial&) = delete;
    GridTrial& operator=(const GridTrial&) = delete;

    void restart() override { restartAt(startPoint, {0.f, 0.f}); }
    // The player put at `position` moving at `velocity`, full health, nothing won yet.
    void restartAt(glm::vec2 position, glm::vec2 velocity);
    TrialEnd step(EPlayer::Controls keys) override;
    // Health only falls to a spike, which ends play: position and velocity are the state.
    glm::vec4 bodyState() const override {
        return {body.position.x, body.position.y, body.velocity.x, body.velocity.y};
    }

    const GridPlayer& player() const { return body; }
    const std::vector<std::uint8_t>& tiles() const { return grid; }
    glm::vec2 start() const { return startPoint; }

private:
    std::vector<std::uint8_t> grid;
    GridPlayer body;
    glm::vec2 startPoint;
    std::vector<glm::vec2> standingClouds;
};
