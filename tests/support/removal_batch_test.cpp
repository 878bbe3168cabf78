#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/RemovalBatch.h"

namespace {

struct Item {
    std::uint32_t stampA = 0;
    std::uint32_t stampB = 0;
};

using List = std::vector<Item*>;

TEST(RemovalBatchTest, MarkedItemsLeaveEveryListOnceTheOutermostBatchEnds) {
    Item a, b, c, d;
    List first{&a, &b, &c, &a, &d};
    List second{&c, &b};
    RemovalBatch<Item> batch(&Item::stampA);
    batch.begin();
    batch.begin();
    batch.mark(&a);
    batch.mark(&c);
    batch.mark(&c);
    EXPECT_FALSE(batch.end());  // the inner one: nothing may be swept yet
    EXPECT_TRUE(batch.isOpen());
    ASSERT_TRUE(batch.end());
    batch.sweep(first);
    batch.sweep(second);
    EXPECT_EQ(first, (List{&b, &d}));  // every occurrence, the rest in order
    EXPECT_EQ(second, (List{&b}));
}

// The stamps stay in the items; only the number of the batch that made them may count.
TEST(RemovalBatchTest, AnItemTakenOutEarlierAndListedAgainStays) {
    Item a, b;
    List list{&a, &b};
    RemovalBatch<Item> batch(&Item::stampA);
    batch.begin();
    batch.mark(&a);
    batch.end();
    batch.sweep(list);
    list.push_back(&a);

    batch.begin();
    batch.mark(&b);
    batch.end();
    batch.sweep(list);
    EXPECT_EQ(list, (List{&a}));

    batch.begin();  // marks nothing: no sweep takes anything
    batch.end();
    batch.sweep(list);
    EXPECT_EQ(list, (List{&a}));
}

// The renderer and a game state list the same sprite and run their batches together.
TEST(RemovalBatchTest, OwnersWithTheirOwnStampSweepOnlyWhatTheyMarked) {
    Item shared, other;
    List ofA{&shared, &other};
    List ofB{&shared, &other};
    RemovalBatch<Item> batchA(&Item::stampA);
    RemovalBatch<Item> batchB(&Item::stampB);
    batchA.begin();
    batchB.begin();
    batchA.mark(&shared);
    batchB.mark(&other);
    batchB.end();
    batchA.end();
    batchA.sweep(ofA);
    batchB.sweep(ofB);
    EXPECT_EQ(ofA, (List{&other}));
    EXPECT_EQ(ofB, (List{&shared}));
}

}  // namespace
