// Kernel events as a host receives them: procedures and windows, direct and
// queued delivery.
#include <cstring>
#include <string>
#include <vector>

#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "barekerneltest.h"
#include "platform/messages.h"

namespace ql::kernel::test {
namespace {

class KernelHostEvents : public BareKernelTest {
 protected:
  void SetUp() override {
    KernelHostTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Initialise(), TE_OK);
    session = CreateSession();
    ASSERT_EQ(api.SessionStartW(session, nullptr), TE_OK);
    // What the start raised (the configuration it loaded) is delivered
    // before the tests listen.
    PumpFor(std::chrono::milliseconds(0));
  }

  int32_t Register(int32_t id, EventRecorder& recorder, uint32_t* registration) {
    return api.RegisterEvent(session, id, recorder.UserData(), EventRecorder::Handler, registration);
  }
  int64_t RaiseDirect(uint64_t lParam = 0) { return api.CustomMessage(session, kKernelMsgUndoAvailable, 0, lParam); }
  int64_t Queue(AppMessageRecord& record) {
    return api.CustomMessage(session, kKernelMsgQueueAppMessage, 0, reinterpret_cast<uint64_t>(&record));
  }
  static AppMessageRecord AppMessage(uint32_t message, uint64_t value, uint64_t length) {
    AppMessageRecord record{};
    record.Size = sizeof record;
    record.message = message;
    record.value = value;
    record.length = length;
    record.result = -1;
    return record;
  }

  uint64_t session = 0;
};

TEST_F(KernelHostEvents, RegistrationAnswers) {
  EventRecorder recorder;
  uint32_t registration = 0;
  int32_t windowRegistration = 0;
  struct Case {
    const char* name;
    int32_t result;
    int32_t expected;
  };
  const Case cases[] = {
      {"id 51", Register(51, recorder, &registration), TE_INVALID_EVENT_ID},
      {"id -1", Register(-1, recorder, &registration), TE_INVALID_EVENT_ID},
      {"null handle pointer", Register(4, recorder, nullptr), TE_INVALID_PARAM},
      {"id 51 and null handle pointer", Register(51, recorder, nullptr), TE_INVALID_EVENT_ID},
      {"null procedure", api.RegisterEvent(session, 4, 0, nullptr, &registration), TE_INVALID_PARAM},
      {"null window", api.RegisterEvent2(session, 4, 0, nullptr, WM_USER, &windowRegistration), TE_INVALID_PARAM},
      {"unregister id 51", api.UnregisterEvent(session, 51, 1), TE_INVALID_EVENT_ID},
      {"unregister unknown", api.UnregisterEvent(session, 4, 1), TE_INVALID_HANDLE},
      {"unknown session", api.RegisterEvent(session + 1000, 4, 0, EventRecorder::Handler, &registration),
       TE_INVALID_HANDLE},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;

  uint32_t first = 0;
  uint32_t second = 0;
  ASSERT_EQ(Register(NEV_APPMSG, recorder, &first), TE_OK);
  ASSERT_EQ(Register(NEV_CONNECT, recorder, &second), TE_OK);
  EXPECT_EQ(first, 1u) << "the first handle is 1";
  EXPECT_EQ(second, first + 1) << "handles are shared by all ids";
  EXPECT_EQ(api.UnregisterEvent(session, NEV_APPMSG, static_cast<int32_t>(second)), TE_INVALID_HANDLE)
      << "a handle of another id";
  EXPECT_EQ(api.UnregisterEvent(session, NEV_CONNECT, static_cast<int32_t>(second)), TE_OK);
  EXPECT_EQ(api.UnregisterEvent(session, NEV_CONNECT, static_cast<int32_t>(second)), TE_INVALID_HANDLE);
}

TEST_F(KernelHostEvents, DirectEventsReachEveryRegistrationInOrder) {
  EventRecorder first;
  EventRecorder second;
  std::vector<int> order;
  uint32_t firstHandle = 0;
  uint32_t secondHandle = 0;
  ASSERT_EQ(Register(NEV_APPMSG, first, &firstHandle), TE_OK);
  ASSERT_EQ(Register(NEV_APPMSG, second, &secondHandle), TE_OK);
  EXPECT_EQ(secondHandle, firstHandle + 1);

  EXPECT_EQ(RaiseDirect(0x1234), TE_OK);
  ASSERT_EQ(first.events.size(), 1u) << "delivered before the call returns";
  ASSERT_EQ(second.events.size(), 1u);
  const DeliveredEvent& event = first.events[0];
  EXPECT_EQ(event.session, session);
  EXPECT_EQ(event.id, static_cast<uint32_t>(NEV_APPMSG));
  EXPECT_EQ(event.userData, first.UserData());
  EXPECT_EQ(event.wParam, 54u);
  EXPECT_EQ(event.lParam, 0x1234u);
}

// A procedure that takes its own registration away when it is called.
struct SelfRemover {
  KernelApi* api;
  uint64_t session;
  int32_t registration = 0;
  int calls = 0;
  static int32_t Handler(uint64_t session, uint32_t id, uint64_t userData, uint64_t, uint64_t) {
    auto* self = reinterpret_cast<SelfRemover*>(userData);
    ++self->calls;
    self->api->UnregisterEvent(session, static_cast<int32_t>(id), self->registration);
    return 0;
  }
};

TEST_F(KernelHostEvents, HandlerThatUnregistersItselfIsCalledOnce) {
  SelfRemover remover{&api, session};
  EventRecorder after;
  uint32_t handle = 0;
  ASSERT_EQ(api.RegisterEvent(session, NEV_APPMSG, reinterpret_cast<uint64_t>(&remover), SelfRemover::Handler,
                              &handle),
            TE_OK);
  remover.registration = static_cast<int32_t>(handle);
  ASSERT_EQ(Register(NEV_APPMSG, after, &handle), TE_OK);

  EXPECT_EQ(RaiseDirect(), TE_OK);
  EXPECT_EQ(RaiseDirect(), TE_OK);
  EXPECT_EQ(remover.calls, 1);
  EXPECT_EQ(after.events.size(), 2u) << "the others keep receiving";
}

// A window of the host that keeps the records the kernel sends it.
struct HostWindow {
  static constexpr UINT kMessage = WM_APP + 5;
  static inline std::vector<std::pair<WPARAM, std::vector<uint8_t>>> received;

  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kMessage) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(lParam);
      received.emplace_back(wParam, std::vector<uint8_t>(bytes, bytes + sizeof(KernelEventMessage)));
      return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }
};

TEST_F(KernelHostEvents, WindowRegistrationReceivesTheEventRecord) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = HostWindow::Procedure;
  windowClass.lpszClassName = "KernelHostEventsWindow";
  ASSERT_NE(RegisterClassExA(&windowClass), 0);
  HWND window = CreateWindowExA(0, "KernelHostEventsWindow", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                                nullptr);
  ASSERT_NE(window, nullptr);
  HostWindow::received.clear();

  int32_t registration = 0;
  ASSERT_EQ(api.RegisterEvent2(session, NEV_PROMPT_CONNECT_PARAMS, 0xABCDEF, window, HostWindow::kMessage,
                               &registration),
            TE_OK);
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgConnectPrompt, 9, 0x55), TE_OK);
  ASSERT_EQ(HostWindow::received.size(), 1u);
  EXPECT_EQ(HostWindow::received[0].first, static_cast<WPARAM>(NEV_PROMPT_CONNECT_PARAMS));
  const std::vector<uint8_t>& bytes = HostWindow::received[0].second;
  KernelEventMessage record;
  std::memcpy(&record, bytes.data(), sizeof record);
  // Copied out of the packed record before they are compared.
  const uint64_t recordSession = record.session;
  const int32_t recordId = record.eventId;
  const uint64_t recordUserData = record.userData;
  const uint64_t recordWParam = record.wParam;
  const uint64_t recordLParam = record.lParam;
  EXPECT_EQ(recordSession, session);
  EXPECT_EQ(recordId, NEV_PROMPT_CONNECT_PARAMS);
  int32_t idAtEight = 0;
  std::memcpy(&idAtEight, bytes.data() + 8, 4);
  EXPECT_EQ(idAtEight, NEV_PROMPT_CONNECT_PARAMS) << "bytes 8 to 11 repeat the id";
  EXPECT_EQ(recordUserData, 0xABCDEFu);
  EXPECT_EQ(recordWParam, 9u);
  EXPECT_EQ(recordLParam, 0x55u);

  DestroyWindow(window);
  UnregisterClassA("KernelHostEventsWindow", nullptr);
}

TEST_F(KernelHostEvents, QueuedEventsArriveInOrderWhenTheHostPumps) {
  EventRecorder recorder;
  uint32_t handle = 0;
  ASSERT_EQ(Register(NEV_APPMSG, recorder, &handle), TE_OK);

  AppMessageRecord byValue = AppMessage(11, 0x77, 0);
  EXPECT_EQ(Queue(byValue), TE_OK);
  EXPECT_EQ(byValue.result, 0);

  // The data is copied at once: the sender may change or free it.
  std::vector<uint8_t> payload = {1, 2, 3, 4};
  AppMessageRecord withData = AppMessage(12, reinterpret_cast<uint64_t>(payload.data()), payload.size());
  EXPECT_EQ(Queue(withData), TE_OK);
  payload.assign(4, 0xEE);
  std::vector<uint8_t> delivered;
  struct Copier {
    static int32_t Handler(uint64_t, uint32_t, uint64_t userData, uint64_t wParam, uint64_t lParam) {
      if (wParam == 12) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(lParam);
        reinterpret_cast<std::vector<uint8_t>*>(userData)->assign(bytes, bytes + 4);
      }
      return 0;
    }
  };
  ASSERT_EQ(api.RegisterEvent(session, NEV_APPMSG, reinterpret_cast<uint64_t>(&delivered), Copier::Handler, &handle),
            TE_OK);
  EXPECT_TRUE(recorder.events.empty()) << "queued events wait for the host's loop";

  ASSERT_TRUE(PumpUntil([&] { return recorder.events.size() == 2; }));
  EXPECT_EQ(recorder.events[0].wParam, 11u);
  EXPECT_EQ(recorder.events[0].lParam, 0x77u);
  EXPECT_EQ(recorder.events[1].wParam, 12u);
  EXPECT_EQ(delivered, (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST_F(KernelHostEvents, OversizedQueuedDataIsRefused) {
  std::vector<uint8_t> payload(2 * 1024 * 1024);
  AppMessageRecord record = AppMessage(3, reinterpret_cast<uint64_t>(payload.data()), payload.size());
  EXPECT_EQ(Queue(record), TE_TOOLARGE);
}

TEST_F(KernelHostEvents, HostThatStopsPumpingLosesOnlyTheOldestEvents) {
  EventRecorder recorder;
  uint32_t handle = 0;
  ASSERT_EQ(Register(NEV_APPMSG, recorder, &handle), TE_OK);
  constexpr uint32_t kQueued = 3000;
  for (uint32_t i = 0; i < kQueued; ++i) {
    AppMessageRecord record = AppMessage(i, 0, 0);
    ASSERT_EQ(Queue(record), TE_OK);
  }
  ASSERT_TRUE(PumpUntil([&] { return recorder.events.size() >= 1024; }));
  PumpFor(std::chrono::milliseconds(50));
  ASSERT_EQ(recorder.events.size(), 1024u);
  EXPECT_EQ(recorder.events.front().wParam, kQueued - 1024) << "the newest are kept, in order";
  EXPECT_EQ(recorder.events.back().wParam, kQueued - 1);
}

TEST_F(KernelHostEvents, NothingIsDeliveredOnceTheSessionIsClosed) {
  EventRecorder recorder;
  uint32_t handle = 0;
  ASSERT_EQ(Register(NEV_APPMSG, recorder, &handle), TE_OK);
  AppMessageRecord queued = AppMessage(1, 0, 0);
  ASSERT_EQ(Queue(queued), TE_OK);
  ASSERT_EQ(ShutDown(session), TE_OK);

  EventRecorder late;
  EXPECT_EQ(Register(NEV_APPMSG, late, &handle), TE_OK) << "registrations are still taken";
  EXPECT_EQ(RaiseDirect(), TE_OK);
  PumpFor(std::chrono::milliseconds(150));
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_TRUE(late.events.empty());
}

}  // namespace
}  // namespace ql::kernel::test
