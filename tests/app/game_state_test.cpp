// Game and GameState bookkeeping: no GL is touched (nothing here draws).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Game.h"
#include "app/GameState.h"
#include "counted_element.h"
#include "render/GHandler.h"
#include "renderer_reset.h"

namespace {

using Counted = CountedElement<>;

// A screen that switches to a new screen of its own kind when the key equals its id.
struct Screen : GameState {
    explicit Screen(std::vector<int>* record, int number) : log(record), id(number) {}
    ~Screen() override { log->push_back(-id); }
    void onKey(int code) override {
        if (!active) return;  // a key after exit must not switch a second time
        log->push_back(id * 100 + code);
        if (code == id) {
            auto* next = new Screen(log, id + 1);
            currentGame->setState(next);
            currentGame->retiredStates.push_back(this);
        }
    }
    void update(Game&) override { ++updates; }
    std::vector<int>* log;
    int id;
    int updates = 0;
};

class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override { resetRenderer(); }
    Game game;
    std::vector<int> log;
};

TEST_F(GameStateTest, ConstructorSetsDefaultBindings) {
    EXPECT_EQ(currentGame, &game);
    EXPECT_TRUE(game.running);
    EXPECT_EQ(game.state, nullptr);
    const int want[7] = {71, 72, 73, 74, 57, 15, 14};
    const int got[7] = {keyLeft, keyRight, keyUp, keyDown, keyJump, keyPause, keySlow};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], want[i]);
}

TEST_F(GameStateTest, SwitchingKeyReachesTheNewScreenAndTheOldDiesAtTheNextUpdate) {
    auto* first = new Screen(&log, 1);
    game.setState(first);
    gHandler.handleKeyPressed(1, true);
    // The new screen, entered during the walk, hears the same key; the first screen,
    // already exited, ignores the second key of the same frame.
    gHandler.handleKeyPressed(7, true);
    EXPECT_EQ(log, (std::vector<int>{101, 201, 207}));
    game.update();  // deletes screen 1, unhooks it without reading it afterwards
    EXPECT_EQ(log, (std::vector<int>{101, 201, 207, -1}));
    ASSERT_EQ(gHandler.keyHooks().size(), 1u);
    EXPECT_EQ(static_cast<Screen*>(game.state)->updates, 1);
    delete game.state;
}

TEST_F(GameStateTest, AStateRetiredTwiceIsDeletedOnce) {
    auto* s = new Screen(&log, 1);
    game.retiredStates = {s, nullptr, s};
    game.unhookedStates = {s};
    game.update();
    EXPECT_EQ(log, std::vector<int>{-1});
}

TEST_F(GameStateTest, HookRemovedDuringTheWalkDoesNotBreakIt) {
    struct Remover : InputHook {
        void onKey(int) override {
            gHandler.removeHook(victim);
            ++calls;
        }
        InputHook* victim = nullptr;
        int calls = 0;
    };
    Remover a, b, c;
    a.victim = &b;
    for (InputHook* h :
         {static_cast<InputHook*>(&a), static_cast<InputHook*>(&b), static_cast<InputHook*>(&c)})
        gHandler.addKeyHook(h);
    gHandler.handleKeyPressed(5, true);
    EXPECT_EQ(b.calls, 0);
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(gHandler.keyHooks().size(), 2u);
    gHandler.handleKeyPressed(5, false);  // releases reach nobody
    EXPECT_EQ(a.calls, 1);
}

TEST_F(GameStateTest, OwnedElementsDieWithTheStateOnceAndBorrowedOnesLive) {
    ElementTally deaths;
    auto* s = new Screen(&log, 1);
    s->addOwnedElement(std::make_unique<Counted>(&deaths), 2, true);
    Counted* twice = s->addOwnedElement(std::make_unique<Counted>(&deaths), 0, true);
    s->addBorrowedElement(twice, 4, true);  // listed twice, deleted once
    Counted outside(&deaths);
    s->addBorrowedElement(&outside, 5, true);  // ignored: layer above 4
    ElementTally refused;
    EXPECT_EQ(s->addOwnedElement(std::make_unique<Counted>(&refused), 5, true), nullptr);
    EXPECT_EQ(refused.destroyed, 1);  // not kept: deleted at once
    Counted borrowed(&deaths);
    s->addBorrowedElement(&borrowed, 1, true);
    EXPECT_TRUE(gHandler.layerElements(2).empty());  // inactive: not registered yet
    game.setState(s);
    EXPECT_EQ(gHandler.layerElements(2).size(), 1u);
    s->addOwnedElement(std::make_unique<Counted>(&deaths), 3, true);
    EXPECT_EQ(gHandler.layerElements(3).size(), 1u);
    game.setState(nullptr);
    for (int layer = 0; layer < GHandler::LayerCount; ++layer)
        EXPECT_TRUE(gHandler.layerElements(layer).empty());
    game.update();  // the deferred unhook
    game.setState(s);
    ASSERT_EQ(gHandler.keyHooks().size(), 1u);
    delete s;  // unhooks itself: the base removes the hook
    EXPECT_EQ(deaths.destroyed, 3);
    EXPECT_TRUE(gHandler.keyHooks().empty());
    EXPECT_TRUE(gHandler.mouseHooks().empty());
    game.state = nullptr;
}

// Leaving a screen takes its elements out of the renderer in one batch; coming back lists
// them again, and another screen's leaving must not take them out a second time.
TEST_F(GameStateTest, AScreenLeftAndEnteredAgainIsDrawnAgain) {
    ElementTally deaths;
    Screen a(&log, 1), b(&log, 2);
    Counted ofA(&deaths), ofB(&deaths);
    a.addBorrowedElement(&ofA, 3, true);
    b.addBorrowedElement(&ofB, 3, true);
    // An update after each switch, as the game runs: the left screen is unhooked there.
    game.setState(&a);
    game.update();
    game.setState(&b);
    game.update();
    EXPECT_EQ(gHandler.layerElements(3), std::vector<GElement*>{&ofB});
    game.setState(&a);
    game.update();
    EXPECT_EQ(gHandler.layerElements(3), std::vector<GElement*>{&ofA});
    game.setState(nullptr);
    EXPECT_TRUE(gHandler.layerElements(3).empty());
}

TEST_F(GameStateTest, RemoveElementTakesEveryOccurrence) {
    GameState s;
    ElementTally deaths;
    Counted e(&deaths);
    s.addBorrowedElement(&e, 0, true);
    s.addBorrowedElement(&e, 0, true);
    s.addBorrowedElement(&e, 3, true);
    s.removeElement(&e);
    for (auto& l : s.layerLists) EXPECT_TRUE(l.empty());
}

TEST(ElementBase, DestroyedChildLeavesParentAndRenderer) {
    gHandler.resetState();
    GElement root;
    auto* child = new GElement;
    GElement other;
    root.children = {child, &other, child};
    child->parent = &root;
    other.parent = &root;
    gHandler.registerElement(child, 1);
    gHandler.registerElement(&root, 1);
    gHandler.registerElement(child, 3);
    delete child;
    EXPECT_EQ(root.children, std::vector<GElement*>{&other});
    EXPECT_EQ(gHandler.layerElements(1), std::vector<GElement*>{&root});
    EXPECT_TRUE(gHandler.layerElements(3).empty());
    gHandler.resetState();
}

TEST(ElementBase, DefaultsAndDrawTranslatesChildrenAndBack) {
    struct Probe : GElement {
        void draw(GHandler&) override { seen = gHandler.batch().translation(); }
        glm::vec3 seen{0.f};
    };
    GElement root;
    EXPECT_EQ(root.width, 50.f);
    EXPECT_EQ(root.pickMode, -1);
    EXPECT_TRUE(root.visible);
    EXPECT_EQ(root.colour, glm::vec4(1.f));
    root.position = {10, 20, 0};
    Probe hidden;
    hidden.visible = false;  // the base draws invisible children too
    root.children = {&hidden};
    hidden.parent = &root;
    gHandler.batch().reset();
    root.draw(gHandler);
    EXPECT_EQ(hidden.seen, glm::vec3(10, 20, 0));
    EXPECT_EQ(gHandler.batch().translation(), glm::vec3(0.f));
}

}  // namespace
