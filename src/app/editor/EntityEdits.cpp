/*
 * Turns a point in the world into one edit step that adds or removes a single entity, and hands it
 * to the session's commit. Neither function changes the entity list directly.
 */
#include "app/editor/EntityEdits.h"

#include <algorithm>
#include <glm/common.hpp>
#include <utility>

#include "app/editor/EditSession.h"
#include "app/level/LevelStore.h"
#include "world/EPhysical.h"
#include "world/World.h"

void placeHatman(const ToolContext& context, glm::vec2 at) {
    if (!insideLevel(at)) {
        // It would fall away for ever in play.
        context.refuseOutside("no Hatman placed");
        return;
    }
    LevelEdit& level = context.session.level;
    EditStep step;
    step.kind = EditKind::Hatman;
    // The index is the list's present size, so the new Hatman goes at the end.
    step.entities.push_back({true, level.newEntityId(),
                             static_cast<std::uint32_t>(level.world().entities.size()),
                             LevelRecord{TypeHatman, at}});
    context.session.commit(std::move(step));
}

bool removeEntityAt(const ToolContext& context, glm::vec2 at) {
    const auto& list = context.session.level.world().entities;
    // The last in the list is drawn last, on top.
    for (std::size_t i = list.size(); i-- > 0;) {
        const auto record = levelRecordOf(*list[i]);
        if (!record) continue;  // the player, or what has no position
        // The cast relies on the record test above, which has already passed over the player and
        // entities without a position.
        const auto* object = static_cast<const EObject*>(list[i]);
        const glm::vec2 drawn = object->look ? object->look->size() : glm::vec2(0.f);
        // Small looks get a target of at least 8 pixels a side: one drawn 4 by 20 is hit within 4
        // pixels across and 10 down of its centre. A physical body's size is already a half
        // extent, so it replaces this undivided.
        glm::vec2 half(std::max(drawn.x, 8.f) / 2.f, std::max(drawn.y, 8.f) / 2.f);
        if (const auto* body = dynamic_cast<const EPhysical*>(object)) half = body->size;
        const glm::vec2 d = glm::abs(at - object->position);
        if (d.x > half.x || d.y > half.y) continue;

        EditStep step;
        step.kind = EditKind::Removal;
        // Index and record are taken before the commit, while i still names this entity.
        step.entities.push_back({false, list[i]->entityId, static_cast<std::uint32_t>(i), *record});
        context.session.commit(std::move(step));
        return true;
    }
    return false;
}
