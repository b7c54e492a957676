// The object's events and filters against the stand-in kernel, which raises
// the events the object registered and runs its filters as the kernel does:
// the arguments made from the kernel's records, what the sinks change
// handed back, the events that never fire, and the sinks called in the
// order of their slots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "api/events.h"
#include "api/records.h"
#include "objecttesting.h"

namespace ql::qln4com::test {
namespace {

using CoreKernelEventsTest = StandInObjectTest;

// The kernel's event parameters are plain 64-bit integers, so a record goes across as its address
// and must stay alive until FireEvent returns.
uint64_t Address(const void* record) { return reinterpret_cast<uint64_t>(record); }

// A one-dimensional byte array holding the bytes.
SAFEARRAY* ByteArray(const std::vector<uint8_t>& bytes) {
  // The caller owns the array. A failed creation comes back as null, since the guard below skips
  // the copy and the null is returned.
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
  void* data = nullptr;
  if (array && SafeArrayAccessData(array, &data) == S_OK) {
    // An empty vector may give a null data pointer, which memcpy must not receive even for a
    // length of 0.
    if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
    SafeArrayUnaccessData(array);
  }
  return array;
}

TEST_F(CoreKernelEventsTest, HostDataRaisesItsEventsWithTheDataAndTheTag) {
  ASSERT_EQ(script_->Put(u"EnableOnCommsOutput", Value::Boolean(true)), S_OK);
  ASSERT_EQ(script_->Put(u"EnableOnCommsInput", Value::Boolean(true)), S_OK);
  // The record's third field, 0 here, does not reach the output event's sink: only the bytes and
  // the tag 3 do. The input event passes that field as well, so {"xyz", 3, 1, 4} arrives as three
  // bytes, then 1, then 4.
  const DataEventInfo output{"ab", 2, 0, 3};
  ASSERT_TRUE(kernel_->FireEvent(NEV_COMMSOUTPUT, 0, Address(&output)));
  const DataEventInfo input{"xyz", 3, 1, 4};
  ASSERT_TRUE(kernel_->FireEvent(NEV_COMMSINPUT, 0, Address(&input)));
  EXPECT_EQ(sink_->seen, (std::vector<std::string>{"df &ui1[0x61 0x62] i4 3", "de &ui1[0x78 0x79 0x7A] i4 1 i4 4"}));
}

TEST_F(CoreKernelEventsTest, EachKernelEventGivesItsMembersArguments) {
  // The sink gets these fields in reverse: the string first, then 1, then the leading 3.
  const WatchStringEventInfo watch{3, 1, "login:"};
  uint8_t allow = 1;
  struct Case {
    const char16_t* switchName;
    int32_t eventId;
    uint64_t wParam;
    uint64_t lParam;
    const char* seen;
  };
  // Traced through the rows: 0x30005 loses its upper bits and arrives as 5, 0xFFFF stays 65535
  // instead of turning into -1, and 0x10002 arrives as 2. The pause state 7 is handed on as a
  // 16-bit 1.
  const std::vector<Case> cases = {
      // The 16 low bits of each state, unsigned.
      {u"EnableOnKbdStateChanged", NEV_KBDSTATECHANGE, 5, 2, "d2 i4 5 i4 2"},
      {u"EnableOnKbdStateChanged", NEV_KBDSTATECHANGE, 0x30005, 0xFFFF, "d2 i4 5 i4 65535"},
      {u"EnableOnCommConnect", NEV_CONNECT, 1, 0x10002, "c9 i4 1 i4 2"},
      {u"EnableOnPause", NEV_PAUSE, 7, 0, "d5 i2 1"},
      {u"EnableOnWatchString", NEV_WATCHSTRING, 0, Address(&watch), "eb bstr \"login:\" i4 1 i4 3"},
      {u"EnableOnHostScreenUpdate", NEV_HOSTSCREENUPDATE, 0, 0, "ef"},
      {u"EnableOnImageSizeChanged", NEV_IMAGESIZECHANGED, 24, 80, "db i4 24 i4 80"},
  };
  for (const Case& event : cases) {
    // Switches of earlier rows stay on, and the sink's list grows with each call, so it is emptied
    // to compare this row's event alone.
    sink_->seen.clear();
    ASSERT_EQ(script_->Put(event.switchName, Value::Boolean(true)), S_OK);
    ASSERT_TRUE(kernel_->FireEvent(event.eventId, event.wParam, event.lParam));
    EXPECT_EQ(sink_->seen, std::vector<std::string>{event.seen}) << event.eventId;
  }
  // Allow goes back into the kernel's byte.
  sink_->handler = [](DISPID member, DISPPARAMS& arguments) {
    // The handler runs for whatever member is called, so the id is checked before the argument is
    // read as a Boolean reference.
    if (member == QL_DISPID_BEFORECOMMCONNECTEVENT) *ql::testing::ArgumentAt(arguments, 0).pboolVal = 0;
  };
  sink_->seen.clear();
  ASSERT_EQ(script_->Put(u"EnableBeforeCommConnect", Value::Boolean(true)), S_OK);
  ASSERT_TRUE(kernel_->FireEvent(NEV_BEFORE_CONNECT, 0, Address(&allow)));
  // The sink notes its arguments before the handler runs, so the line still shows 1 although the
  // handler has stored 0 by then.
  EXPECT_EQ(sink_->seen, std::vector<std::string>{"ed &bool 1"});
  EXPECT_EQ(allow, 0);
}

TEST_F(CoreKernelEventsTest, EventsWithoutAMemberOfTheObjectFireNothing) {
  for (const auto& [switchName, eventId] :
       {std::pair{u"EnableOnKeypressEmptied", NEV_KEYPRESSEMPTIED}, std::pair{u"EnableOnTextSelect", NEV_TEXTSELECT},
        std::pair{u"EnableOnPaste", NEV_PASTE}, std::pair{u"EnableOnMouseDown", NEV_MOUSEDOWN}}) {
    ASSERT_EQ(script_->Put(switchName, Value::Boolean(true)), S_OK);
    // True here shows that the kernel does hold a procedure for the event. The empty list after
    // the loop then proves that the object itself drops all four.
    EXPECT_TRUE(kernel_->FireEvent(eventId, 1, 0)) << "registered with the kernel: " << eventId;
  }
  EXPECT_EQ(sink_->seen, std::vector<std::string>{});
}

TEST_F(CoreKernelEventsTest, AHostInputFilterSinkHandsBackWhatItChangedOnlyWhenItSaysSo) {
  ASSERT_EQ(script_->Put(u"FilterCommsInput", Value::Boolean(true)), S_OK);
  // The handler captures this by reference, so one handler serves both rounds of the loop.
  bool modified = true;
  sink_->handler = [&](DISPID member, DISPPARAMS& arguments) {
    if (member != QL_DISPID_FILTERCOMMSINPUT) return;
    VARIANT& data = ql::testing::ArgumentAt(arguments, 0);
    // The array is an in-out argument: the sink frees the one it was given before putting its own
    // in place, or the old one would leak. The last argument then gets -1, the COM value for true,
    // or 0.
    SafeArrayDestroy(*data.pparray);
    *data.pparray = ByteArray({'Z'});
    *ql::testing::ArgumentAt(arguments, 3).pboolVal = modified ? -1 : 0;
  };
  for (const bool said : {true, false}) {
    modified = said;
    sink_->seen.clear();
    // A writable array, so that a change made in place would show in the comparison of its text
    // below.
    char block[] = "hello";
    const void* data = block;
    uint64_t length = 5;
    ASSERT_TRUE(kernel_->RunFilter(1, &data, &length));
    // The block as the sink was handed it, DataModified false.
    EXPECT_EQ(sink_->seen, std::vector<std::string>{"64 &ui1[0x68 0x65 0x6C 0x6C 0x6F] &i4 0 &i4 0 &bool 0"});
    // With the flag set, pointer and length are redirected: 5 bytes of "hello" become the single
    // byte Z. The length is asserted first, so the byte is read only when there is one.
    if (said) {
      ASSERT_EQ(length, 1u);
      EXPECT_EQ(static_cast<const char*>(data)[0], 'Z');
    } else {
      // The sink swapped the array in this round too, but without the flag its Z is dropped: the
      // kernel keeps its own pointer, length and text.
      EXPECT_EQ(length, 5u);
      EXPECT_EQ(data, static_cast<const void*>(block));
      EXPECT_EQ(std::string(block), "hello");
    }
  }
}

TEST_F(CoreKernelEventsTest, TheKeyPressFilterSwitchDeliversNothingAndKeysPass) {
  ASSERT_EQ(script_->Put(u"FilterKeyPress", Value::Boolean(true)), S_OK);
  // The property reads back as switched on even though no filter stands behind it.
  EXPECT_EQ(Got(u"FilterKeyPress"), "bool 1");
  const KeyPressRecord key{};
  const void* data = &key;
  uint64_t count = 1;
  // The kernel holds no procedure of the object for the stream.
  EXPECT_FALSE(kernel_->RunFilter(3, &data, &count));
  EXPECT_EQ(data, static_cast<const void*>(&key));
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(sink_->seen, std::vector<std::string>{});
}

TEST_F(CoreKernelEventsTest, SinksAreCalledInTheOrderOfTheirSlots) {
  std::vector<std::string> order;
  CoreKernelEvents* second = nullptr;
  // The raw pointer holds no reference of its own, so the Held must outlive each use of it.
  Held<IUnknown> secondHeld = NewSink(&second);
  // The fixture's sink already has cookie 1.
  ASSERT_EQ(Connect(object_, secondHeld.get()), 2u);
  sink_->handler = [&](DISPID, DISPPARAMS&) { order.push_back("first"); };
  second->handler = [&](DISPID, DISPPARAMS&) { order.push_back("second"); };
  ASSERT_EQ(script_->Put(u"EnableOnHostScreenUpdate", Value::Boolean(true)), S_OK);
  ASSERT_TRUE(kernel_->FireEvent(NEV_HOSTSCREENUPDATE, 0, 0));
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

  // The first's slot is free, and the next sink takes it.
  Held<IConnectionPoint> point = PointOf(object_);
  // A cookie is good for one Unadvise. Repeating 1 fails, as does 9, which was never handed out.
  ASSERT_EQ(point->lpVtbl->Unadvise(point.get(), 1), S_OK);
  EXPECT_EQ(point->lpVtbl->Unadvise(point.get(), 1), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(point->lpVtbl->Unadvise(point.get(), 9), CONNECT_E_NOCONNECTION);
  CoreKernelEvents* third = nullptr;
  Held<IUnknown> thirdHeld = NewSink(&third);
  // Cookie 1 is given out again, so the newest sink is called ahead of the older second one: order
  // follows the slot, not the time of connecting.
  ASSERT_EQ(Connect(object_, thirdHeld.get()), 1u);
  third->handler = [&](DISPID, DISPPARAMS&) { order.push_back("third"); };
  order.clear();
  ASSERT_TRUE(kernel_->FireEvent(NEV_HOSTSCREENUPDATE, 0, 0));
  EXPECT_EQ(order, (std::vector<std::string>{"third", "second"}));

  // Only a sink of the object's event interface connects.
  DWORD cookie = 0;
  // The object serves as a valid IUnknown that does not offer the event interface.
  EXPECT_EQ(point->lpVtbl->Advise(point.get(), reinterpret_cast<IUnknown*>(object_.get()), &cookie),
            CONNECT_E_CANNOTCONNECT);
  IID iid{};
  ASSERT_EQ(point->lpVtbl->GetConnectionInterface(point.get(), &iid), S_OK);
  EXPECT_TRUE(automation::SameId(iid, DIID__ICoreKernelEvents));
}

}  // namespace
}  // namespace ql::qln4com::test
