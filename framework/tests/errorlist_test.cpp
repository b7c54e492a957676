/*
 * Checks that TErrorList keeps pairs of code and text, counts index 0 as the newest entry, and
 * answers an index past the end with TE_INVALID_PARAM and empty text.
 */
#include "framework/errorlist.h"

#include <gtest/gtest.h>

#include "framework/kernelerrors.h"

namespace ql::framework::test {

namespace {

TEST(ErrorListTest, EmptyList) {
  const TErrorList list;
  EXPECT_EQ(list.Count(), 0u);
  // On an empty list LastCode gives 0, while CodeAt(0) gives TE_INVALID_PARAM.
  EXPECT_EQ(list.LastCode(), 0);
  EXPECT_EQ(list.CodeAt(0), TE_INVALID_PARAM);
  EXPECT_EQ(list.TextAt(0), u"");
}

TEST(ErrorListTest, ReadsNewestFirst) {
  TErrorList list;
  list.Add(TE_CONFIG_FILE_ERROR, u"first.qlc");
  list.Add(TE_INVALID_PATH, nullptr);
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.CodeAt(0), 400);
  EXPECT_EQ(list.CodeAt(1), 70);
  EXPECT_EQ(list.CodeAt(2), 20);
  // The index is unsigned, so -1 becomes the largest size_t and is out of range just as 2 is.
  EXPECT_EQ(list.CodeAt(static_cast<size_t>(-1)), 20);
  EXPECT_EQ(list.TextAt(0), u"");  // null text stored as empty
  EXPECT_EQ(list.TextAt(1), u"first.qlc");
  EXPECT_EQ(list.TextAt(2), u"");
  EXPECT_EQ(list.Last().code, 400);
  EXPECT_EQ(list.LastCode(), 400);
}

TEST(ErrorListTest, KeepsEqualEntriesAndClears) {
  TErrorList list;
  list.Add(TE_COMMS_CONNECTED, u"cannot change comms module");
  // Equal entries are not merged.
  list.Add(TE_COMMS_CONNECTED, u"cannot change comms module");
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.Last().text, u"cannot change comms module");
  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.LastCode(), 0);
  list.Add(TE_FAIL, u"");
  EXPECT_EQ(list.CodeAt(0), TE_FAIL);
  EXPECT_EQ(list.CodeAt(1), TE_INVALID_PARAM);
}

}  // namespace

}  // namespace ql::framework::test
