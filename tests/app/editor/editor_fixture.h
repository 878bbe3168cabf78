#pragma once

#include <SFML/Window/Keyboard.hpp>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/play/GamePlaying.h"
#include "world/EHatman.h"
#include "world/EPlayer.h"
#include "world/world_fixture.h"

// What the level file would hold, comparable: tiles, player, the other entities in order.
struct LevelState {
    std::vector<std::uint8_t> tiles;
    glm::vec2 player;
    std::vector<std::pair<int, glm::vec2>> others;
    std::vector<std::uint32_t> ids;  // the world's entity ids, where the state comes from a world
    bool operator==(const LevelState& o) const {
        return tiles == o.tiles && player == o.player && others == o.others && ids == o.ids;
    }
};

// Everything play in the editor's world (a watched route, a test play) may change, as plain
// values, with the undo history's size.
struct WorldState {
    std::vector<std::uint8_t> tiles;
    glm::vec2 camera;
    float cameraLead;
    glm::vec2 position, velocity;
    int health;
    float fallTop, hurtTimer;
    bool airborne, facingLeft, quit;
    // type, position, velocity and the Hatman's timer of every other entity in walk order
    std::vector<std::tuple<int, glm::vec2, glm::vec2, float>> others;
    std::size_t undoable, redoable;

    bool operator==(const WorldState& o) const {
        return tiles == o.tiles && camera == o.camera && cameraLead == o.cameraLead &&
               position == o.position && velocity == o.velocity && health == o.health &&
               fallTop == o.fallTop && hurtTimer == o.hurtTimer && airborne == o.airborne &&
               facingLeft == o.facingLeft && quit == o.quit && others == o.others && undoable == o.undoable &&
               redoable == o.redoable;
    }
};

inline WorldState worldStateOf(const GamePlaying& playing) {
    const EPlayer& player = *playing.player;
    WorldState s{playing.tileMap.tiles,
                 playing.camera,
                 playing.cameraLead,
                 player.position,
                 player.velocity,
                 player.health,
                 player.fallTop,
                 player.hurtTimer,
                 player.airborne,
                 player.facingLeft,
                 playing.quitRequested,
                 {},
                 playing.editor.session.history.undoSteps(),
                 playing.editor.session.history.redoSteps()};
    for (const Entity* e : playing.entities) {
        if (e == &player) continue;
        const auto* hatman = dynamic_cast<const EHatman*>(e);
        s.others.emplace_back(e->typeId(), static_cast<const EObject*>(e)->position,
                              hatman ? hatman->velocity : glm::vec2(0.f), hatman ? hatman->fireTimer : 0.f);
    }
    return s;
}

// A real playing state (WorldTest) with the editor on; both buttons let go at the end.
class EditingTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        playing->enter();
        playing->onKey(sf::Keyboard::D);
        ASSERT_TRUE(playing->editMode);
    }
    void TearDown() override {
        mouseButton(false, false);
        mouseButton(true, false);
        WorldTest::TearDown();
    }

    // One update of the game, holding the play bindings of `keys`.
    void frame(PlayInput keys = {}) {
        GamePlaying::Input input;
        input.play = keys;
        playing->step(Step, input);
    }
    LevelEditor& editor() { return playing->editor; }
    std::string message() { return editor().status.messageText(); }
    WorldState state() { return worldStateOf(*playing); }
};
