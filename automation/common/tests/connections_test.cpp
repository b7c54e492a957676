// Sinks connected to an object's connection point, as a host connects them:
// cookies by slot, freed slots taken again, the refusals, and events fired
// to every sink in slot order with their arguments reversed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testobjects.h"

namespace ql::automation::test {
namespace {

class AutomationConnectionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calculator_ = new Calculator;
    calculator_->AddRef();
    IConnectionPointContainer* container = nullptr;
    ASSERT_EQ(calculator_->QueryInterface(&IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
    ASSERT_EQ(container->lpVtbl->FindConnectionPoint(container, &DIID_TestEvents, &point_), S_OK);
    container->lpVtbl->Release(container);
  }
  void TearDown() override {
    point_->lpVtbl->Release(point_);
    for (RecordingSink* sink : sinks_) sink->Release();
    calculator_->Release();
  }

  // A new sink, held by the test.
  RecordingSink* Sink(const std::string& name, const IID& answers = DIID_TestEvents, HRESULT answer = S_OK) {
    auto* sink = new RecordingSink(name, answers, log_, answer);
    sink->AddRef();
    sinks_.push_back(sink);
    return sink;
  }
  HRESULT Advise(RecordingSink* sink, DWORD& cookie) { return point_->lpVtbl->Advise(point_, sink->Unknown(), &cookie); }
  HRESULT Unadvise(DWORD cookie) { return point_->lpVtbl->Unadvise(point_, cookie); }
  // Who received the events, in order.
  std::vector<std::string> Receivers() const {
    std::vector<std::string> names;
    for (const ReceivedEvent& event : log_) names.push_back(event.sink);
    return names;
  }

  Calculator* calculator_ = nullptr;
  IConnectionPoint* point_ = nullptr;
  std::vector<RecordingSink*> sinks_;
  std::vector<ReceivedEvent> log_;
};

TEST_F(AutomationConnectionsTest, CookiesCountSlotsFromOneAndAFreedSlotIsTakenAgain) {
  DWORD a = 0;
  DWORD b = 0;
  DWORD c = 0;
  ASSERT_EQ(Advise(Sink("a"), a), S_OK);
  ASSERT_EQ(Advise(Sink("b"), b), S_OK);
  ASSERT_EQ(Advise(Sink("c"), c), S_OK);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  EXPECT_EQ(c, 3u);
  EXPECT_EQ(Unadvise(a), S_OK);
  DWORD d = 0;
  ASSERT_EQ(Advise(Sink("d"), d), S_OK);
  EXPECT_EQ(d, 1u) << "the freed first slot";
  calculator_->Events().Fire(7, {});
  EXPECT_EQ(Receivers(), (std::vector<std::string>{"d", "b", "c"})) << "the slots' order";

  struct Refusal {
    const char* what;
    DWORD cookie;
  };
  ASSERT_EQ(Unadvise(b), S_OK);
  const Refusal refusals[] = {{"no cookie", 0}, {"a freed slot", b}, {"beyond the slots", 4}, {"far beyond", 99}};
  for (const Refusal& refusal : refusals) EXPECT_EQ(Unadvise(refusal.cookie), CONNECT_E_NOCONNECTION) << refusal.what;

  DWORD cookie = 5;
  EXPECT_EQ(Advise(Sink("other", IID_IDispatch), cookie), CONNECT_E_CANNOTCONNECT)
      << "a sink that does not answer the event interface";
  EXPECT_EQ(cookie, 0u);
  EXPECT_EQ(point_->lpVtbl->Advise(point_, nullptr, &cookie), E_POINTER);
}

TEST_F(AutomationConnectionsTest, EventsReachEverySinkWithTheirArgumentsReversed) {
  DWORD cookie = 0;
  ASSERT_EQ(Advise(Sink("failing", DIID_TestEvents, E_FAIL), cookie), S_OK);
  ASSERT_EQ(Advise(Sink("second"), cookie), S_OK);
  BSTR name = nullptr;
  const VARIANT arguments[] = {Number(1), Number(2), Reference(VT_BSTR, &name)};
  calculator_->Events().Fire(0xf3, arguments);
  ASSERT_EQ(Receivers(), (std::vector<std::string>{"failing", "second"})) << "a failing sink stops nothing";
  for (const ReceivedEvent& event : log_) {
    EXPECT_EQ(event.member, 0xf3);
    EXPECT_TRUE(event.nullInterface);
    EXPECT_EQ(event.locale, 1024u);
    EXPECT_EQ(event.flags, DISPATCH_METHOD);
    EXPECT_EQ(event.types, (std::vector<VARTYPE>{VT_BYREF | VT_BSTR, VT_I4, VT_I4})) << "the last argument first";
    EXPECT_EQ(event.numbers, (std::vector<int32_t>{0, 2, 1}));
  }
  EXPECT_EQ(std::u16string(name, SysStringLen(name)), u"second") << "what the last sink wrote through the reference";
  SysFreeString(name);
}

TEST_F(AutomationConnectionsTest, ATextByReferenceComesBackAsTheSinksLeftIt) {
  EXPECT_EQ(calculator_->Events().FireTextReference(0xf3, u"quillon.ini"), u"quillon.ini") << "no sink";
  DWORD cookie = 0;
  ASSERT_EQ(Advise(Sink("first"), cookie), S_OK);
  ASSERT_EQ(Advise(Sink("second"), cookie), S_OK);
  EXPECT_EQ(calculator_->Events().FireTextReference(0xf3, u""), u"second");
  for (const ReceivedEvent& event : log_) EXPECT_EQ(event.types, std::vector<VARTYPE>{VT_BYREF | VT_BSTR});
}

TEST_F(AutomationConnectionsTest, ThePointNamesItsInterfaceAndContainer) {
  IID events{};
  EXPECT_EQ(point_->lpVtbl->GetConnectionInterface(point_, &events), S_OK);
  EXPECT_TRUE(SameId(events, DIID_TestEvents));
  IConnectionPointContainer* container = nullptr;
  ASSERT_EQ(point_->lpVtbl->GetConnectionPointContainer(point_, &container), S_OK);
  IConnectionPoint* other = reinterpret_cast<IConnectionPoint*>(1);
  EXPECT_EQ(container->lpVtbl->FindConnectionPoint(container, &IID_IDispatch, &other), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(other, nullptr);
  IUnknown* unknown = nullptr;
  ASSERT_EQ(container->lpVtbl->QueryInterface(container, &IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  EXPECT_EQ(static_cast<void*>(unknown), static_cast<void*>(calculator_->Interface())) << "the object's identity";
  unknown->lpVtbl->Release(unknown);
  container->lpVtbl->Release(container);
  void* self = nullptr;
  ASSERT_EQ(point_->lpVtbl->QueryInterface(point_, &IID_IConnectionPoint, &self), S_OK);
  EXPECT_EQ(self, point_);
  point_->lpVtbl->Release(point_);
}

}  // namespace
}  // namespace ql::automation::test
