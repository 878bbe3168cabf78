#pragma once

#include "world/EPhysical.h"

// Common base of the level's enemies: a physical body with no behaviour of its own.
class EEnemy : public EPhysical {
public:
    explicit EEnemy(World* owner, LookKind kind = LookKind::Plain) : EPhysical(owner, kind) {}

    bool isA(int id) const override;
    int typeId() const override;
};
