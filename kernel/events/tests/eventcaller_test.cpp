#include "events/eventcaller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "events/eventnames.h"
#include "framework/kernelerrors.h"
#include "platform/messages.h"

namespace ql::events::test {

namespace {

struct Delivery {
  uint64_t session;
  uint32_t id;
  uint64_t wParam;
  uint64_t lParam;
  std::string tag;
};

// A registration that records what it gets and may act during delivery.
struct Handler {
  std::string tag;
  std::vector<Delivery>* log;
  std::function<void()> during = {};

  static int32_t Call(uint64_t session, uint32_t id, uint64_t userData, uint64_t wParam, uint64_t lParam) {
    auto* self = reinterpret_cast<Handler*>(userData);
    self->log->push_back({session, id, wParam, lParam, self->tag});
    if (self->during) self->during();
    return 0;
  }
};

class EventCallerTest : public ::testing::Test {
 protected:
  int32_t Register(int32_t id, Handler& handler) {
    int32_t handle = 0;
    EXPECT_EQ(caller.RegisterEventCallback(id, reinterpret_cast<uint64_t>(&handler), Handler::Call, &handle), TE_OK);
    return handle;
  }
  std::vector<std::string> Tags() const {
    std::vector<std::string> tags;
    for (const Delivery& d : deliveries) tags.push_back(d.tag);
    return tags;
  }
  // Lets the caller's window take its wake-up messages.
  static void Pump() { ql::PumpMessages(0); }

  TEventCaller caller{nullptr};
  std::vector<Delivery> deliveries;
};

TEST_F(EventCallerTest, RegistrationHandlesCountFromOneAcrossIds) {
  Handler a{"a", &deliveries};
  EXPECT_EQ(Register(23, a), 1);
  EXPECT_EQ(Register(4, a), 2);
  EXPECT_EQ(Register(23, a), 3);
  EXPECT_EQ(caller.UnregisterEventCallback(4, 1), TE_INVALID_HANDLE) << "handle 1 belongs to id 23";
  EXPECT_EQ(caller.UnregisterEventCallback(23, 1), TE_OK);
  EXPECT_EQ(Register(23, a), 4) << "handles are not reused";
}

TEST_F(EventCallerTest, RefusedRegistrations) {
  int32_t handle = 0;
  struct Case {
    const char* name;
    int32_t result;
    int32_t expected;
  };
  const Case cases[] = {
      {"id 51", caller.RegisterEventCallback(51, 0, Handler::Call, &handle), TE_INVALID_EVENT_ID},
      {"id -1", caller.RegisterEventCallback(-1, 0, Handler::Call, &handle), TE_INVALID_EVENT_ID},
      {"id 50", caller.RegisterEventCallback(50, 0, Handler::Call, &handle), TE_OK},
      {"id 0", caller.RegisterEventCallback(0, 0, Handler::Call, &handle), TE_OK},
      {"no handle pointer", caller.RegisterEventCallback(4, 0, Handler::Call, nullptr), TE_INVALID_PARAM},
      {"no procedure", caller.RegisterEventCallback(4, 0, nullptr, &handle), TE_INVALID_PARAM},
      {"no window", caller.RegisterEventWindow(4, 0, nullptr, WM_USER, &handle), TE_INVALID_PARAM},
      {"window, id 51", caller.RegisterEventWindow(51, 0, nullptr, WM_USER, &handle), TE_INVALID_EVENT_ID},
      {"unregister id 51", caller.UnregisterEventCallback(51, 1), TE_INVALID_EVENT_ID},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
  EXPECT_EQ(handle, 2) << "refusals take no handle";
}

TEST_F(EventCallerTest, FireCallsEveryRegistrationInOrder) {
  Handler first{"first", &deliveries};
  Handler second{"second", &deliveries};
  Handler other{"other", &deliveries};
  Register(23, first);
  Register(23, second);
  Register(24, other);
  caller.SetSessionHandle(77);
  EXPECT_TRUE(caller.HasHandlers(23));
  EXPECT_FALSE(caller.HasHandlers(25));
  EXPECT_FALSE(caller.HasHandlers(51));

  caller.Fire(23, 5, 6);
  EXPECT_EQ(Tags(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(deliveries[0].session, 77u);
  EXPECT_EQ(deliveries[0].id, 23u);
  EXPECT_EQ(deliveries[0].wParam, 5u);
  EXPECT_EQ(deliveries[0].lParam, 6u);
  caller.Fire(51, 0, 0);
  caller.Fire(-3, 0, 0);
  EXPECT_EQ(deliveries.size(), 2u) << "ids outside 0-50 deliver nothing";
}

TEST_F(EventCallerTest, ChangesDuringADeliveryApplyToTheNextEvent) {
  Handler adder{"adder", &deliveries};
  Handler self{"self", &deliveries};
  Handler other{"other", &deliveries};
  Handler late{"late", &deliveries};
  Register(4, adder);
  const int32_t selfHandle = Register(4, self);
  const int32_t otherHandle = Register(4, other);
  bool changed = false;
  // The first registration adds one and takes the third away; the second
  // takes itself away.
  adder.during = [&] {
    if (changed) return;
    changed = true;
    Register(4, late);
    caller.UnregisterEventCallback(4, otherHandle);
  };
  self.during = [&] { caller.UnregisterEventCallback(4, selfHandle); };

  caller.Fire(4, 0, 0);
  EXPECT_EQ(Tags(), (std::vector<std::string>{"adder", "self", "other"}));
  deliveries.clear();
  caller.Fire(4, 0, 0);
  EXPECT_EQ(Tags(), (std::vector<std::string>{"adder", "late"}));
}

TEST_F(EventCallerTest, QueuedEventsWaitForTheWindowAndKeepTheirOrder) {
  Handler handler{"h", &deliveries};
  Register(46, handler);
  caller.AsyncNotify(46, 1, 10);
  const uint8_t data[] = {9, 8, 7};
  std::vector<uint8_t> seen;
  handler.during = [&] {
    if (deliveries.back().wParam == 2) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(deliveries.back().lParam);
      seen.assign(bytes, bytes + 3);
    }
  };
  caller.AsyncNotifyData(46, 2, data, sizeof data);
  caller.AsyncNotify(46, 3, 30);
  EXPECT_TRUE(deliveries.empty());
  EXPECT_EQ(caller.QueuedEvents(), 3u);

  Pump();
  ASSERT_EQ(deliveries.size(), 3u);
  EXPECT_EQ(deliveries[0].wParam, 1u);
  EXPECT_EQ(deliveries[0].lParam, 10u);
  EXPECT_EQ(deliveries[1].wParam, 2u);
  EXPECT_NE(deliveries[1].lParam, reinterpret_cast<uint64_t>(data)) << "the kernel's own copy";
  EXPECT_EQ(seen, (std::vector<uint8_t>{9, 8, 7}));
  EXPECT_EQ(deliveries[2].wParam, 3u);
  EXPECT_EQ(caller.QueuedEvents(), 0u);

  // A wake-up message that finds the queue empty does nothing.
  PostMessageA(caller.Window(), TEventCaller::kDeliverMessage, 0, 0);
  Pump();
  EXPECT_EQ(deliveries.size(), 3u);
}

TEST_F(EventCallerTest, HandlerThatPumpsDoesNotReorderTheQueue) {
  Handler handler{"h", &deliveries};
  handler.during = [&] {
    if (deliveries.size() == 1) {
      caller.AsyncNotify(46, 3, 0);
      EXPECT_TRUE(caller.IsDelivering());
      Pump();
    }
  };
  Register(46, handler);
  caller.AsyncNotify(46, 1, 0);
  caller.AsyncNotify(46, 2, 0);
  Pump();
  ASSERT_EQ(deliveries.size(), 3u);
  EXPECT_EQ(deliveries[0].wParam, 1u);
  EXPECT_EQ(deliveries[1].wParam, 2u);
  EXPECT_EQ(deliveries[2].wParam, 3u);
  EXPECT_FALSE(caller.IsDelivering());
}

TEST_F(EventCallerTest, QueueKeepsTheNewestWithinItsBounds) {
  Handler handler{"h", &deliveries};
  Register(13, handler);
  for (uint64_t i = 0; i < TEventCaller::kQueueLimit + 10; ++i) caller.AsyncNotify(13, i, 0);
  EXPECT_EQ(caller.QueuedEvents(), TEventCaller::kQueueLimit);
  Pump();
  ASSERT_EQ(deliveries.size(), TEventCaller::kQueueLimit);
  EXPECT_EQ(deliveries.front().wParam, 10u) << "the oldest were dropped";
  EXPECT_EQ(deliveries.back().wParam, TEventCaller::kQueueLimit + 9);

  // Events are dropped, oldest first, until the new one's data fits.
  deliveries.clear();
  const std::vector<uint8_t> half(TEventCaller::kQueueDataLimit / 2, 1);
  caller.AsyncNotify(13, 1, 0);
  caller.AsyncNotifyData(13, 2, half.data(), half.size());
  caller.AsyncNotifyData(13, 3, half.data(), half.size());
  caller.AsyncNotifyData(13, 4, half.data(), half.size());
  Pump();
  ASSERT_EQ(deliveries.size(), 2u);
  EXPECT_EQ(deliveries[0].wParam, 3u);
  EXPECT_EQ(deliveries[1].wParam, 4u);
}

TEST_F(EventCallerTest, QueuedImageChangesMergeUntilAnotherEventOrTheDelivery) {
  Handler handler{"h", &deliveries};
  std::vector<ImageChangeInfo> seen;
  handler.during = [&] {
    if (deliveries.back().id == NEV_IMAGECHANGED)
      seen.push_back(*reinterpret_cast<const ImageChangeInfo*>(deliveries.back().lParam));
  };
  Register(NEV_IMAGECHANGED, handler);
  Register(NEV_PAUSE, handler);
  caller.AsyncNotifyImageChanged({0, 3, 9, 6}, 80);
  caller.AsyncNotifyImageChanged({0, 1, 78, 4}, 80);
  EXPECT_EQ(caller.QueuedEvents(), 1u);
  caller.AsyncNotify(NEV_PAUSE, 1, 0);
  caller.AsyncNotifyImageChanged({0, 0, 0, 1}, 80);
  EXPECT_EQ(caller.QueuedEvents(), 3u) << "an event in between keeps the changes apart";
  Pump();
  caller.AsyncNotifyImageChanged({0, 5, 0, 2}, 80);
  EXPECT_EQ(caller.QueuedEvents(), 1u) << "a delivered change takes no more";
  Pump();

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].startRow, 1);
  EXPECT_EQ(seen[0].startColumn, 78);
  EXPECT_EQ(seen[0].cellCount, 3 * 80 + 15 - 158) << "linear positions 158 to 254";
  EXPECT_EQ(seen[1].cellCount, 1);
  EXPECT_EQ(seen[2].startRow, 5);
  EXPECT_EQ(seen[2].cellCount, 2);
  EXPECT_EQ(deliveries.size(), 4u);
}

TEST_F(EventCallerTest, ClosedCallerDeliversNothing) {
  Handler handler{"h", &deliveries};
  Register(46, handler);
  caller.AsyncNotify(46, 1, 0);
  caller.Close();
  EXPECT_EQ(caller.QueuedEvents(), 0u);
  EXPECT_FALSE(caller.HasHandlers(46));

  Handler late{"late", &deliveries};
  Register(46, late);
  caller.Fire(46, 2, 0);
  caller.AsyncNotify(46, 3, 0);
  Pump();
  EXPECT_TRUE(deliveries.empty());
}

TEST_F(EventCallerTest, CloseDuringADeliveryStopsIt) {
  Handler closer{"closer", &deliveries};
  Handler next{"next", &deliveries};
  closer.during = [&] { caller.Close(); };
  Register(41, closer);
  Register(41, next);
  caller.Fire(41, 0, 0);
  EXPECT_EQ(Tags(), (std::vector<std::string>{"closer"}));
}

TEST_F(EventCallerTest, ClearAllRemovesEveryRegistration) {
  Handler handler{"h", &deliveries};
  Register(1, handler);
  Register(50, handler);
  caller.ClearAll();
  caller.Fire(1, 0, 0);
  caller.Fire(50, 0, 0);
  EXPECT_TRUE(deliveries.empty());
  EXPECT_FALSE(caller.HasHandlers(1));
  Register(1, handler);
  caller.Fire(1, 0, 0);
  EXPECT_EQ(deliveries.size(), 1u) << "registrations after ClearAll work";
}

TEST(EventNames, NamesAndGaps) {
  EXPECT_EQ(std::u16string(ql::GetEventName(0)), u"NEV_COMMSINPUTEMPTIED");
  EXPECT_EQ(std::u16string(ql::GetEventName(41)), u"NEV_MESSAGE");
  EXPECT_EQ(std::u16string(ql::GetEventName(50)), u"NEV_SCRIPTRUN");
  for (int32_t unnamed : {5, 9, 10, 37, 51, -1})
    EXPECT_EQ(std::u16string(ql::GetEventName(unnamed)), u"(unknown)") << unnamed;
}

}  // namespace

}  // namespace ql::events::test
