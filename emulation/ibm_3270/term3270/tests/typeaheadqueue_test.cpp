// The type-ahead ring: keys come back in the order queued, a full ring
// takes no more until one is taken, and a ring of no entries queues nothing.
#include "term3270/typeaheadqueue.h"

#include <gtest/gtest.h>

#include <optional>

namespace ql::ibm3270::test {
namespace {

TEST(TypeAheadQueue, KeysComeBackInOrderAndAFullRingTakesNoMore) {
  TypeAheadQueue queue;
  queue.Resize(3);
  EXPECT_TRUE(queue.Empty());
  EXPECT_TRUE(queue.HasRoom());
  // Push answers true when the ring is full afterwards, whether or not the key went in: c takes
  // the last of three entries and d is refused, both with true. Only the keys taken out below show
  // that d was dropped.
  EXPECT_FALSE(queue.Push({u'a', 1}));
  EXPECT_FALSE(queue.Push({u'b', 2}));
  EXPECT_TRUE(queue.Push({u'c', 3}));
  EXPECT_FALSE(queue.HasRoom());
  EXPECT_TRUE(queue.Push({u'd', 4}));
  EXPECT_FALSE(queue.Empty());

  std::optional<TypeAheadEntry> entry = queue.Take();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->character, u'a');
  EXPECT_EQ(entry->key, 1);
  EXPECT_TRUE(queue.HasRoom());
  // Taking a left one entry free, so e fills the ring again and comes out after b and c.
  EXPECT_TRUE(queue.Push({u'e', 5}));
  for (const char16_t expected : {u'b', u'c', u'e'}) {
    entry = queue.Take();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->character, expected);
  }
  EXPECT_TRUE(queue.Empty());
  EXPECT_FALSE(queue.Take());
}

TEST(TypeAheadQueue, AResetOrAResizeDropsTheQueuedKeys) {
  TypeAheadQueue queue;
  queue.Resize(2);
  queue.Push({u'a', 1});
  queue.Reset();
  EXPECT_TRUE(queue.Empty());
  EXPECT_FALSE(queue.Take());

  queue.Push({u'b', 2});
  // Growing the ring does not carry b over.
  queue.Resize(4);
  EXPECT_TRUE(queue.Empty());
  EXPECT_FALSE(queue.Take());
}

TEST(TypeAheadQueue, ARingOfNoEntriesQueuesNothing) {
  TypeAheadQueue queue;
  // Before any Resize the ring has no entries, so it is empty and without room at once.
  EXPECT_FALSE(queue.HasRoom());
  EXPECT_TRUE(queue.Push({u'a', 1}));
  EXPECT_TRUE(queue.Empty());
  EXPECT_FALSE(queue.Take());
  queue.Resize(2);
  queue.Push({u'a', 1});
  // Shrinking to nothing also drops the key still queued.
  queue.Resize(0);
  EXPECT_FALSE(queue.HasRoom());
  EXPECT_FALSE(queue.Take());
}

}  // namespace
}  // namespace ql::ibm3270::test
