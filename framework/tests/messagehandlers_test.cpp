#include "framework/messagehandlers.h"

#include <gtest/gtest.h>

namespace ql::framework::test {

namespace {

struct Call {
  void* owner = nullptr;
  WPARAM argument = 0;
  void* record = nullptr;
};

Call lastCall;

LRESULT First(void* owner, WPARAM argument, void* record) {
  lastCall = {owner, argument, record};
  return 1;
}
LRESULT Second(void*, WPARAM, void*) { return 2; }
LRESULT Third(void*, WPARAM, void*) { return 3; }

TEST(MessageHandlersTest, DispatchesToTheHandlerOfTheId) {
  int owner = 0;
  int record = 0;
  TMessageHandlers table(&owner);
  EXPECT_EQ(table.Dispatch(4126, 0, nullptr), TMessageHandlers::kNotHandled);

  const TMessageHandlerEntry handlers[] = {{4126, First}, {4136, Second}, {0, nullptr}};
  table.Add(handlers);
  EXPECT_EQ(table.Dispatch(4126, 0x1234567890ull, &record), 1);
  EXPECT_EQ(lastCall.owner, &owner);
  EXPECT_EQ(lastCall.argument, 0x1234567890ull);
  EXPECT_EQ(lastCall.record, &record);
  EXPECT_EQ(table.Dispatch(4136, 0, nullptr), 2);
  EXPECT_EQ(table.Dispatch(4137, 0, nullptr), TMessageHandlers::kNotHandled);
  // Free entries hold id 0, which never dispatches.
  EXPECT_EQ(table.Dispatch(0, 0, nullptr), TMessageHandlers::kNotHandled);
}

TEST(MessageHandlersTest, LaterEntryReplacesAnEarlierOne) {
  TMessageHandlers table(nullptr);
  const TMessageHandlerEntry first[] = {{7, First}, {8, Second}, {0, nullptr}};
  const TMessageHandlerEntry second[] = {{8, Third}, {7, Third}, {7, Second}, {0, nullptr}};
  table.Add(first);
  table.Add(second);
  EXPECT_EQ(table.Dispatch(7, 0, nullptr), 2);
  EXPECT_EQ(table.Dispatch(8, 0, nullptr), 3);
  table.Add(nullptr);
  EXPECT_EQ(table.Dispatch(8, 0, nullptr), 3);
}

TEST(MessageHandlersTest, FullTableIgnoresNewIds) {
  TMessageHandlers table(nullptr);
  TMessageHandlerEntry list[TMessageHandlers::kCapacity + 2] = {};
  for (DWORD i = 0; i < TMessageHandlers::kCapacity + 1; ++i) list[i] = {100 + i, Second};
  table.Add(list);
  EXPECT_EQ(table.Dispatch(100, 0, nullptr), 2);
  EXPECT_EQ(table.Dispatch(100 + TMessageHandlers::kCapacity - 1, 0, nullptr), 2);
  EXPECT_EQ(table.Dispatch(100 + TMessageHandlers::kCapacity, 0, nullptr), TMessageHandlers::kNotHandled);
  // Ids already there can still be replaced.
  const TMessageHandlerEntry replace[] = {{100, Third}, {0, nullptr}};
  table.Add(replace);
  EXPECT_EQ(table.Dispatch(100, 0, nullptr), 3);
}

}  // namespace

}  // namespace ql::framework::test
