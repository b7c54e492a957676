// The key-string list: its order by key number, lookup by a probe, and the
// array's growth and bounds.
#include "guikeyboard/keystrings.h"

#include <gtest/gtest.h>

#include <vector>

namespace ql::keyboard::test {
namespace {

// Reads the numbers in list order, so one comparison checks both the contents and the sorting.
std::vector<int32_t> Numbers(const DataList& list) {
  std::vector<int32_t> numbers;
  for (int32_t i = 0; i < list.Count(); ++i) numbers.push_back(static_cast<const KeyString&>(list.At(i)).KeyNumber());
  return numbers;
}

// Gives a reference and no copy, so it must be used while the list still holds the item.
const std::u16string& TextAt(const DataList& list, int32_t index) {
  return static_cast<const KeyString&>(list.At(index)).Text();
}

// The list takes the item over through the unique_ptr; a test that needs it again has to look it
// up in the list.
std::unique_ptr<KeyString> Key(int32_t number, std::u16string text = u"") {
  return std::make_unique<KeyString>(number, std::move(text));
}

TEST(KeyStringListTest, ASortedListKeepsDescendingKeyNumbersAndAddsEqualOnesAfter) {
  DataList list;
  // Add reports success as 0. None of the three numbers arrives in its final place: 5, 3, 7 must
  // become 7, 5, 3.
  for (const int32_t number : {5, 3, 7}) ASSERT_EQ(list.Add(Key(number)), 0);
  EXPECT_EQ(Numbers(list), (std::vector<int32_t>{7, 5, 3}));
  ASSERT_EQ(list.Add(Key(5, u"second")), 0);
  EXPECT_EQ(Numbers(list), (std::vector<int32_t>{7, 5, 5, 3}));
  // The new 5 stands at index 2, behind the 5 that was there before.
  EXPECT_EQ(TextAt(list, 2), u"second");
  // The probe finds the first of equal numbers, nothing for an absent one.
  const auto* found = static_cast<const KeyString*>(list.Find(KeyString(5, u"")));
  ASSERT_NE(found, nullptr);
  // The first 5 was added without text, so an empty text tells it from the one named "second".
  EXPECT_EQ(found->Text(), u"");
  // 4 would stand between 5 and 3: the search must not give back a neighbour.
  EXPECT_EQ(list.Find(KeyString(4, u"")), nullptr);
}

TEST(KeyStringListTest, AnUnsortedListAddsAtTheEnd) {
  DataList list(false);
  for (const int32_t number : {5, 3, 7}) ASSERT_EQ(list.Add(Key(number)), 0);
  EXPECT_EQ(Numbers(list), (std::vector<int32_t>{5, 3, 7}));
}

TEST(KeyStringListTest, InsertAtTakesIndexesUpToTheCount) {
  DataList list;
  // This list sorts on Add, yet InsertAt goes by the index alone: 1 stays before 2, against the
  // descending order.
  ASSERT_EQ(list.InsertAt(Key(1), 0), 0);
  ASSERT_EQ(list.InsertAt(Key(2), 1), 0);
  // With two items the highest valid index is 2, which appends; 3 would leave a gap.
  EXPECT_EQ(list.InsertAt(Key(3), 3), 1);
  EXPECT_EQ(list.InsertAt(Key(3), -1), 1);
  // The index is valid here, so the refusal is due to the null item.
  EXPECT_EQ(list.InsertAt(nullptr, 0), 1);
  // The three refused calls have changed nothing.
  EXPECT_EQ(Numbers(list), (std::vector<int32_t>{1, 2}));
  ASSERT_EQ(list.InsertAt(Key(9), 0), 0);
  EXPECT_EQ(Numbers(list), (std::vector<int32_t>{9, 1, 2}));
}

TEST(KeyStringListTest, TheArrayGrowsInStepsAndNeverBelowItsItems) {
  DataList list;
  EXPECT_EQ(list.Capacity(), 0);
  // One item more than a step holds, so the array has to grow a second time, to two steps.
  for (int32_t number = 0; number < DataList::kGrowStep + 1; ++number) ASSERT_EQ(list.Add(Key(number)), 0);
  EXPECT_EQ(list.Count(), DataList::kGrowStep + 1);
  EXPECT_EQ(list.Capacity(), 2 * DataList::kGrowStep);
  // Fewer slots than items would lose items: refused.
  EXPECT_EQ(list.Resize(DataList::kGrowStep), 1);
  EXPECT_EQ(list.Capacity(), 2 * DataList::kGrowStep);
  // As many slots as items is the smallest size accepted; the items stay.
  ASSERT_EQ(list.Resize(DataList::kGrowStep + 1), 0);
  EXPECT_EQ(list.Capacity(), DataList::kGrowStep + 1);
  EXPECT_EQ(list.Count(), DataList::kGrowStep + 1);
  // The numbers went in ascending from 0, so the highest, kGrowStep, is at the front.
  EXPECT_EQ(static_cast<const KeyString&>(list.At(0)).KeyNumber(), DataList::kGrowStep);
  // Clear gives up the slots as well as the items, so the capacity returns to 0.
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
  // Clearing an empty list leaves it so.
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
}

TEST(KeyStringListTest, KeyStringsCompareByKeyNumberAndCloneWhole) {
  const KeyString five(5, u"text");
  // The text plays no part in equality, which is why a probe with an empty text finds its item.
  EXPECT_TRUE(five.Equal(KeyString(5, u"other")));
  EXPECT_FALSE(five.Equal(KeyString(6, u"text")));
  // Less means "stands earlier in the list", so the higher number is the lesser: 5 comes before 4.
  // Equal numbers are not less, as a strict order demands.
  EXPECT_TRUE(five.Less(KeyString(4, u"")));
  EXPECT_FALSE(five.Less(KeyString(5, u"")));
  EXPECT_FALSE(five.Less(KeyString(6, u"")));
  const std::unique_ptr<DataItem> copy = five.Clone();
  // The cast gives null if the copy were only a DataItem, so it checks that cloning keeps the
  // derived type.
  const auto* clone = dynamic_cast<const KeyString*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->KeyNumber(), 5);
  EXPECT_EQ(clone->Text(), u"text");
}

}  // namespace
}  // namespace ql::keyboard::test
