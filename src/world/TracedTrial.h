#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "world/GridTrial.h"

// A grid trial that keeps the player's centre after every step, from the start: the way a
// route or a naive player went, to draw it.
class TracedTrial : public TrialWorld {
public:
    // Borrows `trial`, which must outlive it.
    explicit TracedTrial(GridTrial& trial) : grid(trial) {}
    void restart() override {
        grid.restart();
        path.assign(1, grid.start());
    }
    TrialEnd step(EPlayer::Controls keys) override {
        const TrialEnd end = grid.step(keys);
        path.push_back(grid.player().position);
        return end;
    }
    glm::vec4 bodyState() const override { return grid.bodyState(); }

    std::vector<glm::vec2> path;

private:
    GridTrial& grid;
};
