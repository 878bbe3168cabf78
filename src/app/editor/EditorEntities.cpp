// Placing and removing the level's entities at the cursor.
#include <algorithm>
#include <string>
#include <utility>

#include "app/editor/LevelEditor.h"
#include "app/level/LevelStore.h"
#include "world/EHatman.h"
#include "world/EPhysical.h"
#include "world/World.h"

void LevelEditor::placeHatman() {
    const glm::vec2 at = cursorWorld();
    if (!insideLevel(at)) {
        // It would fall away for ever in play.
        refuseOutside("no Hatman placed");
        return;
    }
    world.flushPendingRemoval();  // so list indices name only live entities
    const LevelRecord record{TypeHatman, at};
    world.spawn(makeLevelEntity(world, record));
    EditStep step;
    step.kind = EditKind::Hatman;
    step.entities.push_back({true, static_cast<std::uint32_t>(world.entities.size() - 1), record});
    recordEdit(std::move(step));
}

void LevelEditor::refuseOutside(const char* what) {
    status.showMessage(std::string("Outside the level: ") + what, EditorStatus::MessageSeconds);
}

bool LevelEditor::removeEntityAt(glm::vec2 at) {
    world.flushPendingRemoval();
    const auto& list = world.entities;
    // The last in the list is drawn last, on top.
    for (std::size_t i = list.size(); i-- > 0;) {
        const auto record = levelRecordOf(*list[i]);
        if (!record) continue;  // the player, or what has no position
        const auto* object = static_cast<const EObject*>(list[i]);
        const glm::vec2 drawn = object->look ? object->look->size() : glm::vec2(0.f);
        glm::vec2 half(std::max(drawn.x, 8.f) / 2.f, std::max(drawn.y, 8.f) / 2.f);
        if (const auto* body = dynamic_cast<const EPhysical*>(object)) half = body->size;
        const glm::vec2 d = glm::abs(at - object->position);
        if (d.x > half.x || d.y > half.y) continue;

        EditStep step;
        step.kind = EditKind::Removal;
        step.entities.push_back({false, static_cast<std::uint32_t>(i), *record});
        world.removeNow(list[i]);
        recordEdit(std::move(step));
        return true;
    }
    return false;
}
