#pragma once

#include <cmath>
#include <glm/vec4.hpp>

#include "world/EPlayer.h"

// How a scripted run of a level ends: still going when its time is up, or not.
enum class TrialEnd { Playing, Won, Dead, Lost };

// A level that scripted keys can play, one fixed step at a time, from its start as often as
// wanted: the tile grid alone (GridTrial) or a whole world with its enemies. The level
// checks step through this one face, so they can run on either.
class TrialWorld {
public:
    virtual ~TrialWorld() = default;
    // Back to the level's start: the player standing still where the level puts her.
    virtual void restart() = 0;
    // One step of FixedStep seconds with these keys held; Playing until the step that ends play.
    virtual TrialEnd step(EPlayer::Controls keys) = 0;
    // Everything the next steps depend on, when the player's position (xy) and velocity (zw)
    // are all of it: two equal answers mean play goes on the same from there. A world with
    // more in it answers NaN, which equals nothing.
    virtual glm::vec4 bodyState() const { return glm::vec4(NAN); }
};
