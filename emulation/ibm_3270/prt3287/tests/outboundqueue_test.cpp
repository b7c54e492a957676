#include "prt3287/outboundqueue.h"

#include <gtest/gtest.h>

namespace ql::ibm3270 {
namespace {

TEST(OutboundQueue, RefusedHeadStaysUntilMoreThan25FailuresEmptyTheQueue) {
  OutboundQueue queue;
  queue.Push(0x6C);
  queue.Push(0x6E);
  for (int32_t i = 0; i < OutboundQueue::kMaxFailures; ++i) queue.Failed();
  ASSERT_EQ(queue.Head(), 0x6C);
  queue.Failed();
  EXPECT_TRUE(queue.Empty());

  // A sent value clears the failure count.
  queue.Push(0x10);
  queue.Push(0x05);
  for (int32_t i = 0; i < OutboundQueue::kMaxFailures; ++i) queue.Failed();
  queue.Sent();
  for (int32_t i = 0; i < OutboundQueue::kMaxFailures; ++i) queue.Failed();
  EXPECT_EQ(queue.Head(), 0x05);
}

}  // namespace
}  // namespace ql::ibm3270
