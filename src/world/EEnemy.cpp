/*
 * Answers type queries for enemies, passing other identifiers on to EPhysical.
 */
#include "world/EEnemy.h"

bool EEnemy::isA(int id) const {
    return id == TypeEnemy || EPhysical::isA(id);
}

int EEnemy::typeId() const {
    return TypeEnemy;
}
