// The session exports as a host sees them.
#include <chrono>
#include <string>

#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "barekerneltest.h"
#include "text/utf16.h"

namespace ql::kernel::test {
namespace {

using namespace std::chrono_literals;

// Each test starts on an initialised kernel with no session and drives the session exports through
// api, reading the outcome back with StateOf and SessionCount. Together the tests follow a handle
// through its life: new, running, closed, then freed. Closing happens inside the export call, but
// freeing waits for a poll, so tests that need the handle gone pump until the count is 0.
class KernelHostSessions : public BareKernelTest {
 protected:
  void SetUp() override {
    KernelHostTest::SetUp();
    // A fatal assertion returns only from the function it stands in, so the base SetUp can fail
    // and still come back here. Without this check Initialise would run on a half-prepared
    // fixture.
    if (HasFatalFailure()) return;
    ASSERT_EQ(Initialise(), TE_OK);
  }
};

TEST_F(KernelHostSessions, CreateRefusesANullHandlePointer) {
  EXPECT_EQ(api.SessionCreate(nullptr), TE_NULLPOINTERACCESS);
  // The refused call must not leave a session behind that no caller holds a handle to.
  EXPECT_EQ(SessionCount(), 0);
}

TEST_F(KernelHostSessions, StartAndShutdownStates) {
  const uint64_t session = CreateSession();
  // Shutdown has to be tried before the start: on a new session it reports busy and leaves the
  // state as it was.
  EXPECT_EQ(api.SessionShutdown(session), TE_BUSY) << "a new session does not move";
  EXPECT_EQ(StateOf(session), ql::kSessionNew);

  EXPECT_EQ(api.SessionStartW(session, u"first"), TE_OK);
  EXPECT_EQ(StateOf(session), ql::kSessionRunning);
  // The missing name is not what is refused here, since other tests start a session with a null
  // name and get TE_OK. The running state is the reason.
  EXPECT_EQ(api.SessionStartW(session, nullptr), TE_SESSION_ALREADY_RUNNING);
  EXPECT_EQ(StateOf(session), ql::kSessionRunning);

  // Running, unconnected, no shutdown macro, no scripts: closed in one call.
  EXPECT_EQ(api.SessionShutdown(session), TE_OK);
  EXPECT_EQ(StateOf(session), ql::kSessionClosed);
  // Shutdown may be repeated on a closed session, but a start may not follow: it gives the same
  // code as for a running one, so closed is a final state.
  EXPECT_EQ(api.SessionShutdown(session), TE_OK);
  EXPECT_EQ(api.SessionStartW(session, nullptr), TE_SESSION_ALREADY_RUNNING);
}

TEST_F(KernelHostSessions, DestroyedSessionIsCountedUntilAPollFreesIt) {
  const uint64_t session = CreateSession();
  // The session is started so that the destroy has a running session to close. The never started
  // one has its own test below.
  ASSERT_EQ(api.SessionStartW(session, nullptr), TE_OK);
  EXPECT_EQ(api.SessionDestroy(session), TE_OK);
  // No poll has run since the destroy, so the session is closed but still listed, and its handle
  // still works.
  EXPECT_EQ(SessionCount(), 1);
  EXPECT_EQ(StateOf(session), ql::kSessionClosed) << "still accepted until freed";
  EXPECT_EQ(api.SessionDestroy(session), TE_OK) << "twice while listed";

  // The polls that PumpUntil runs free the session. From then on the same exports that accepted
  // the handle above must refuse it.
  ASSERT_TRUE(PumpUntil([&] { return SessionCount() == 0; }));
  // A valid output pointer is passed so that the refusal can come only from the handle.
  int32_t state = 0;
  EXPECT_EQ(api.SessionGetState(session, &state), TE_INVALID_HANDLE);
  EXPECT_EQ(api.SessionDestroy(session), TE_INVALID_HANDLE);
  EXPECT_EQ(api.SessionStartW(session, nullptr), TE_INVALID_HANDLE);
}

TEST_F(KernelHostSessions, NeverStartedSessionIsClosedAndFreedByThePoll) {
  const uint64_t session = CreateSession();
  // Shutdown refuses a new session with TE_BUSY, yet destroy accepts it and leaves the closing to
  // the poll.
  EXPECT_EQ(api.SessionDestroy(session), TE_OK);
  EXPECT_EQ(SessionCount(), 1);
  ASSERT_TRUE(PumpUntil([&] { return SessionCount() == 0; }));
  int32_t state = 0;
  EXPECT_EQ(api.SessionGetState(session, &state), TE_INVALID_HANDLE);
}

// Each session is freed before the next is created, which is when a kernel that reused slots or
// addresses as handles would give an old value out again.
TEST_F(KernelHostSessions, HandlesOfFreedSessionsNeverComeBack) {
  std::vector<uint64_t> freed;
  for (int i = 0; i < 3; ++i) {
    const uint64_t session = CreateSession();
    EXPECT_EQ(api.SessionDestroy(session), TE_OK);
    ASSERT_TRUE(PumpUntil([&] { return SessionCount() == 0; }));
    freed.push_back(session);
  }
  // Created after the last free and kept alive, so the old handles are tested while a live session
  // exists that they could wrongly reach.
  const uint64_t fresh = CreateSession();
  for (uint64_t old : freed) {
    EXPECT_NE(fresh, old);
    int32_t state = 0;
    EXPECT_EQ(api.SessionGetState(old, &state), TE_INVALID_HANDLE);
  }
}

TEST_F(KernelHostSessions, LocateByLabel) {
  // Until a label holds a hexadecimal letter, so that its case matters.
  uint64_t session = 0;
  while (Label(session).find_first_of(u"abcdef") == std::u16string::npos) session = CreateSession();
  // The label now holds a letter from a to f, so its upper-case copy differs from it and the
  // case-sensitive comparison is really tested.
  const std::u16string label = Label(session);

  struct Case {
    const char* name;
    std::u16string text;
    int32_t expected;
  };
  const Case cases[] = {
      {"exact label", label, TE_OK},
      {"upper case", ql::ToUpperCopy(label), TE_LABEL_NOT_FOUND},
      {"shorter", label.substr(1), TE_LABEL_NOT_FOUND},
      {"longer", label + u"0", TE_LABEL_NOT_FOUND},
      {"empty", u"", TE_LABEL_NOT_FOUND},
  };
  for (const Case& c : cases) {
    // A marker that shows whether the export wrote to its output. A failed search must leave
    // 0xDEAD in place, not clear it to 0.
    uint64_t found = 0xDEAD;
    EXPECT_EQ(api.SessionLocateW(c.text.c_str(), &found), c.expected) << c.name;
    EXPECT_EQ(found, c.expected == TE_OK ? session : 0xDEADu) << c.name << ": the output stays unless found";
  }
  uint64_t found = 0;
  // The narrow export must find the same session from the UTF-8 form of the label.
  EXPECT_EQ(api.SessionLocateM(ql::Utf16ToUtf8(label).c_str(), &found), TE_OK);
  EXPECT_EQ(found, session);
  // A null text is a parameter error, while the empty text in the table is merely a label that no
  // session has.
  EXPECT_EQ(api.SessionLocateW(nullptr, &found), TE_INVALID_PARAM);
  EXPECT_EQ(api.SessionLocateW(label.c_str(), nullptr), TE_INVALID_PARAM);
}

TEST_F(KernelHostSessions, NullOutputsAreRefused) {
  const uint64_t session = CreateSession();
  // The handle is a live one, so only the null output can cause the refusal.
  EXPECT_EQ(api.SessionGetState(session, nullptr), TE_INVALID_PARAM);
  EXPECT_EQ(api.SessionGetCount(nullptr), TE_INVALID_PARAM);
}

TEST_F(KernelHostSessions, MessagesWithoutModules) {
  const uint64_t session = CreateSession();
  struct Case {
    const char* name;
    uint32_t message;
    int64_t expected;
  };
  // The message number alone chooses who answers. Below kFirstCommsMessage it is the kernel, which
  // knows no 200; from there up to 0xFFFFFFFF it is a module, and none is loaded. The entries sit
  // on both sides of kFirstFileTransferMessage, so a range that is off by one would show.
  const Case cases[] = {
      {"unknown kernel id", 200, TE_UNKNOWN_MSG},
      {"first comms id", kFirstCommsMessage, TE_NOMODULE},
      {"last emulation id", kFirstFileTransferMessage - 1, TE_NOMODULE},
      {"file transfer id", kFirstFileTransferMessage, TE_NOMODULE},
      {"highest id", 0xFFFFFFFFu, TE_NOMODULE},
      {"post error without record", kKernelMsgPostError, TE_INVALID_PARAM},
      {"may the kernel close", kKernelMsgMayClose, TE_OK},
  };
  for (const Case& c : cases) EXPECT_EQ(api.CustomMessage(session, c.message, 0, 0), c.expected) << c.name;

  // The other fields are filled in, so the size is what gets refused. The two messages report a
  // wrong size with different codes, and callers can tell them apart.
  ErrorPostRecord wrongSize{20, TE_FAIL, nullptr, 0, 1};
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgPostError, 0, reinterpret_cast<uint64_t>(&wrongSize)), TE_WRONGSIZE);
  // Zeroed first, so that no stray field value plays a part in the refusal.
  AppMessageRecord appWrongSize{};
  appWrongSize.Size = 32;
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgQueueAppMessage, 0, reinterpret_cast<uint64_t>(&appWrongSize)),
            TE_PARAM_SIZE_ERROR);
}

}  // namespace
}  // namespace ql::kernel::test
