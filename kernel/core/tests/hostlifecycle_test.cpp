// A host program's whole run against qln4core.so, and the kernel-wide
// exports' answers.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "barekerneltest.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::kernel::test {
namespace {

using namespace std::chrono_literals;

// What a NEV_MESSAGE handler saw, copied while the record was valid.
struct MessageSeen {
  int32_t errorId;
  std::u16string errorText;
  std::u16string stringParam;
  int32_t intParam;
  int32_t level;
};

int32_t RecordMessage(uint64_t /*session*/, uint32_t id, uint64_t userData, uint64_t /*wParam*/, uint64_t lParam) {
  if (id != NEV_MESSAGE) return 0;
  const auto* info = reinterpret_cast<const MessageEventInfo*>(lParam);
  reinterpret_cast<std::vector<MessageSeen>*>(userData)->push_back(
      {info->errorId, info->errorText, info->stringParam, info->intParam, info->level});
  return 0;
}

using KernelHostLifecycle = BareKernelTest;

TEST_F(KernelHostLifecycle, HostProgramRunsSessionsFromStartToFinalise) {
  EXPECT_EQ(api.CustomMessage(0, kKernelMsgInterfaceCheck, 0, kInterfaceCheckValue), TE_OK) << "interface probe";
  const PreInitialiseRecord record{8, 0};
  EXPECT_EQ(api.QuillonPreInitialise(&record), TE_OK);
  ASSERT_EQ(Initialise(), TE_OK);

  const uint64_t first = CreateSession();
  const uint64_t second = CreateSession();
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(SessionCount(), 2);
  EXPECT_EQ(StateOf(first), ql::kSessionNew);

  // An error posted before the start reaches the host when the session
  // starts, not before.
  std::vector<MessageSeen> messages;
  uint32_t registration = 0;
  ASSERT_EQ(api.RegisterEvent(first, NEV_MESSAGE, reinterpret_cast<uint64_t>(&messages), RecordMessage,
                              &registration),
            TE_OK);
  const ErrorPostRecord post{sizeof(ErrorPostRecord), TE_FILE_NOT_FOUND, u"missing.qlc", 7, 2};
  EXPECT_EQ(api.CustomMessage(first, kKernelMsgPostError, 0, reinterpret_cast<uint64_t>(&post)), TE_OK);
  EXPECT_TRUE(messages.empty());

  EXPECT_EQ(api.SessionStartW(first, nullptr), TE_OK);
  // Then the modules the default configuration names, which are not
  // installed beside this kernel: comms first, then emulation.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].errorId, TE_FILE_NOT_FOUND);
  EXPECT_EQ(messages[0].errorText, u"File does not exist");
  EXPECT_EQ(messages[0].stringParam, u"missing.qlc");
  EXPECT_EQ(messages[0].intParam, 7);
  EXPECT_EQ(messages[0].level, 2);
  const std::u16string binDir = ql::Utf8ToUtf16(KernelDir());
  for (size_t index : {1u, 2u}) {
    const std::u16string path = binDir + (index == 1 ? u"/telnet.dll" : u"/ansi.dll");
    EXPECT_EQ(messages[index].errorId, TE_MODULE_INVALID);
    const std::u16string prefix = path + u" : Error loading module '" + path + u"' : ";
    EXPECT_EQ(messages[index].stringParam.substr(0, prefix.size()), prefix);
    EXPECT_EQ(messages[index].level, 2);
  }
  EXPECT_EQ(api.SessionStartM(second, "other"), TE_OK);

  // The sessions run while the host pumps its thread's messages.
  PumpFor(350ms);
  EXPECT_EQ(StateOf(first), ql::kSessionRunning);
  EXPECT_EQ(StateOf(second), ql::kSessionRunning);
  EXPECT_EQ(SessionCount(), 2);

  uint64_t located = 0;
  EXPECT_EQ(api.SessionLocateW(Label(second).c_str(), &located), TE_OK);
  EXPECT_EQ(located, second);

  EXPECT_EQ(ShutDown(first), TE_OK);
  EXPECT_EQ(ShutDown(second), TE_OK);
  EXPECT_EQ(StateOf(first), ql::kSessionClosed);
  EXPECT_EQ(api.SessionDestroy(first), TE_OK);
  EXPECT_EQ(api.SessionDestroy(second), TE_OK);
  EXPECT_EQ(SessionCount(), 2) << "destroyed sessions count until they are freed";

  EXPECT_EQ(api.QuillonFinalise(), TE_OK);
  int32_t state = 0;
  EXPECT_EQ(api.SessionGetState(first, &state), TE_INVALID_HANDLE);
  EXPECT_EQ(api.SessionGetState(second, &state), TE_INVALID_HANDLE);
  EXPECT_EQ(api.SessionShutdown(first), TE_INVALID_HANDLE);
  EXPECT_EQ(SessionCount(), -1) << "the finalised kernel is as freshly loaded";
  sessions.clear();
}

TEST_F(KernelHostLifecycle, FinalisedKernelCanBeInitialisedAgain) {
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t before = CreateSession();
  EXPECT_EQ(api.SessionDestroy(before), TE_OK);
  EXPECT_EQ(api.QuillonFinalise(), TE_OK);
  sessions.clear();

  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t after = CreateSession();
  EXPECT_NE(after, before) << "handles are never reused";
  int32_t state = 0;
  EXPECT_EQ(api.SessionGetState(before, &state), TE_INVALID_HANDLE);
  EXPECT_EQ(StateOf(after), ql::kSessionNew);
}

// The host program keeps its own handling of the signals that end or stop
// a process: the kernel installs no handler, from its start to its end.
TEST_F(KernelHostLifecycle, TheKernelLeavesTheHostsSignalHandlingAlone) {
  constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGCHLD};
  const auto handlers = [&] {
    std::vector<uintptr_t> installed;
    for (const int signal : kSignals) {
      struct sigaction action {};
      sigaction(signal, nullptr, &action);
      installed.push_back(reinterpret_cast<uintptr_t>(action.sa_handler));
    }
    return installed;
  };
  const std::vector<uintptr_t> before = handlers();
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = CreateSession();
  EXPECT_EQ(handlers(), before);
  EXPECT_EQ(api.SessionDestroy(session), TE_OK);
  EXPECT_EQ(api.QuillonFinalise(), TE_OK);
  sessions.clear();
  EXPECT_EQ(handlers(), before);
}

// Another process that holds the lock of the global settings file for good
// (which the session's end writes) makes the kernel wait a few seconds for
// it, never for ever: the session still shuts down, and the file keeps
// what it held.
TEST_F(KernelHostLifecycle, ALockHeldForGoodDoesNotHoldTheShutdown) {
  const std::string settings = Home().WriteFile("quillon.ini", "[Kept]\nkey=1\n");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = CreateSession();
  ASSERT_EQ(api.SessionStartW(session, nullptr), TE_OK);
  const int held = open(Home().Path(".quillon.ini.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  // Lets a kernel that waits without end go on after a while, so that the
  // test fails rather than hangs.
  std::atomic<bool> shutDown = false;
  std::thread release([&] {
    const auto deadline = std::chrono::steady_clock::now() + 90s;
    while (!shutDown && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    close(held);
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ShutDown(session), TE_OK);
  const auto waited = std::chrono::steady_clock::now() - start;
  shutDown = true;
  release.join();
  EXPECT_LT(waited, 30s);
  EXPECT_EQ(StateOf(session), ql::kSessionClosed);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(settings), "[Kept]\nkey=1\n");
}

TEST_F(KernelHostLifecycle, FinaliseKeepsTheKernelWhileAHostHoldsASession) {
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t kept = CreateSession();
  const uint64_t closed = CreateSession();
  ASSERT_EQ(api.SessionStartW(closed, nullptr), TE_OK);
  ASSERT_EQ(ShutDown(closed), TE_OK);
  ASSERT_EQ(api.SessionDestroy(closed), TE_OK);

  EXPECT_EQ(api.QuillonFinalise(), TE_OK);
  EXPECT_EQ(SessionCount(), 1) << "the closed session is freed, the other kept";
  EXPECT_EQ(StateOf(kept), ql::kSessionNew);
  EXPECT_EQ(api.QuillonFinalise(), TE_OK) << "may be called again";
  EXPECT_EQ(Initialise(), TE_ALREADYINITIALISED);
}

// ---- the kernel-wide exports -------------------------------------------

struct ExportCase {
  const char* name;
  std::function<int64_t(KernelApi&)> call;
  int64_t expected;
};

TEST_F(KernelHostLifecycle, AnswersBeforeInitialisation) {
  const PreInitialiseRecord wrongSize{16, 0};
  const ExportCase cases[] = {
      {"probe, handle 0",
       [](KernelApi& k) { return k.CustomMessage(0, kKernelMsgInterfaceCheck, 0, kInterfaceCheckValue); }, TE_OK},
      {"probe, any handle",
       [](KernelApi& k) { return k.CustomMessage(0x1234, kKernelMsgInterfaceCheck, 0, kInterfaceCheckValue); }, TE_OK},
      {"probe, wParam 1",
       [](KernelApi& k) { return k.CustomMessage(0, kKernelMsgInterfaceCheck, 1, kInterfaceCheckValue); }, TE_WRONGVER},
      {"probe, lParam 41",
       [](KernelApi& k) { return k.CustomMessage(0, kKernelMsgInterfaceCheck, 0, kInterfaceCheckValue - 1); },
       TE_WRONGVER},
      {"other message", [](KernelApi& k) { return k.CustomMessage(1, kKernelMsgPostError, 0, 0); }, TE_INVALID_HANDLE},
      {"SessionCreate", [](KernelApi& k) { uint64_t h = 0; return k.SessionCreate(&h); }, TE_NOTINITIALISED},
      {"SessionGetCount", [](KernelApi& k) { uint64_t c = 0; return k.SessionGetCount(&c); }, TE_NOTINITIALISED},
      {"SessionDestroy", [](KernelApi& k) { return k.SessionDestroy(1); }, TE_NOTINITIALISED},
      {"SessionLocateW", [](KernelApi& k) { uint64_t h = 0; return k.SessionLocateW(u"00000001", &h); },
       TE_NOTINITIALISED},
      {"QuillonFinalise", [](KernelApi& k) { return k.QuillonFinalise(); }, TE_NOTINITIALISED},
      {"GetSysDirW", [](KernelApi& k) { char16_t b[8]; return k.GetSysDirW(0, b, 8); }, TE_NOTINITIALISED},
      {"SessionStartW", [](KernelApi& k) { return k.SessionStartW(1, nullptr); }, TE_INVALID_HANDLE},
      {"SessionStartW, handle 0", [](KernelApi& k) { return k.SessionStartW(0, nullptr); }, TE_INVALID_HANDLE},
      {"SessionShutdown", [](KernelApi& k) { return k.SessionShutdown(7); }, TE_INVALID_HANDLE},
      {"SessionGetState", [](KernelApi& k) { int32_t s = 0; return k.SessionGetState(7, &s); }, TE_INVALID_HANDLE},
      {"RegisterEvent", [](KernelApi& k) { uint32_t r = 0; return k.RegisterEvent(1, 4, 0, nullptr, &r); },
       TE_INVALID_HANDLE},
      {"GetLastErrorInfoW, session", [](KernelApi& k) { int32_t c = 0; return k.GetLastErrorInfoW(3, &c, nullptr, 0); },
       TE_INVALID_HANDLE},
      {"GetErrorStringW", [](KernelApi& k) { char16_t b[64]; return k.GetErrorStringW(0, b, 64, nullptr); }, TE_OK},
      {"QuillonPreInitialise, null", [](KernelApi& k) { return k.QuillonPreInitialise(nullptr); },
       TE_NULLPOINTERACCESS},
      {"QuillonPreInitialise, size 16", [&](KernelApi& k) { return k.QuillonPreInitialise(&wrongSize); },
       TE_PARAM_SIZE_ERROR},
  };
  for (const ExportCase& c : cases) EXPECT_EQ(c.call(api), c.expected) << c.name;
}

TEST_F(KernelHostLifecycle, InitialisesOnce) {
  EXPECT_EQ(Initialise(), TE_OK);
  EXPECT_EQ(Initialise(), TE_ALREADYINITIALISED);
  EXPECT_EQ(api.QuillonInitialiseM("other.ini", nullptr), TE_ALREADYINITIALISED);
}

TEST_F(KernelHostLifecycle, SystemDirectories) {
  ASSERT_EQ(Initialise(), TE_OK);
  const std::string binDir = KernelDir();
  char16_t program[MAX_PATH] = {};
  ASSERT_EQ(api.GetSysDirW(0, program, MAX_PATH), TE_OK);
  EXPECT_EQ(std::u16string(program), ql::Utf8ToUtf16(binDir + "/"));
  char16_t user[MAX_PATH] = {};
  ASSERT_EQ(api.GetSysDirW(2, user, MAX_PATH), TE_OK);
  EXPECT_EQ(std::u16string(user), Home().WidePath(".config/Corvane/Quillon4"));

  char16_t five[5] = {u'x', u'x', u'x', u'x', u'x'};
  EXPECT_EQ(api.GetSysDirW(0, five, 5), TE_OK);
  EXPECT_EQ(std::u16string(five), std::u16string(program).substr(0, 4));
  char narrow[5] = "xxxx";
  EXPECT_EQ(api.GetSysDirM(0, narrow, 5), TE_OK);
  EXPECT_EQ(std::string(narrow), binDir.substr(0, 4));

  EXPECT_EQ(api.GetSysDirW(4, program, MAX_PATH), TE_UNKNOWN_PROPERTY);
  EXPECT_EQ(api.GetSysDirW(0, nullptr, MAX_PATH), TE_INVALID_PARAM);
  EXPECT_EQ(api.GetSysDirW(0, program, 0), TE_INVALID_PARAM);
  EXPECT_EQ(api.GetSysDirM(4, narrow, 5), TE_UNKNOWN_PROPERTY);
}

TEST_F(KernelHostLifecycle, ErrorStrings) {
  const std::u16string text40 = u"No session exists with the given handle";
  uint64_t needed = 0;
  EXPECT_EQ(api.GetErrorStringW(40, nullptr, 0, &needed), TE_BUFFTOOSMALL);
  EXPECT_EQ(needed, 40u);

  char16_t buffer[64];
  EXPECT_EQ(api.GetErrorStringW(40, buffer, 40, &needed), TE_OK);
  EXPECT_EQ(std::u16string(buffer), text40);
  buffer[0] = u'x';
  EXPECT_EQ(api.GetErrorStringW(40, buffer, 39, &needed), TE_BUFFTOOSMALL);
  EXPECT_EQ(needed, 40u);
  EXPECT_EQ(buffer[0], 0) << "a buffer that is too small receives the empty text";
  EXPECT_EQ(api.GetErrorStringW(40, buffer, 64, nullptr), TE_OK);

  EXPECT_EQ(api.GetErrorStringW(12345, buffer, 64, nullptr), TE_OK);
  EXPECT_EQ(std::u16string(buffer), u"Unknown error id");
  EXPECT_EQ(api.GetErrorStringW(910, buffer, 64, nullptr), TE_OK);
  EXPECT_EQ(std::u16string(buffer), u"The kernel is busy and should not be closed");

  char narrow[64];
  needed = 0;
  EXPECT_EQ(api.GetErrorStringM(40, nullptr, 0, &needed), TE_BUFFTOOSMALL);
  EXPECT_EQ(needed, 40u);
  EXPECT_EQ(api.GetErrorStringM(371, narrow, 64, &needed), TE_OK);
  EXPECT_EQ(std::string(narrow), "The session is already running");
  EXPECT_EQ(api.GetErrorStringM(40, narrow, 39, &needed), TE_BUFFTOOSMALL);
  EXPECT_EQ(needed, 40u);
}

TEST_F(KernelHostLifecycle, LastErrorInfo) {
  ASSERT_EQ(Initialise(), TE_OK);
  int32_t code = -1;
  char16_t buffer[32] = {u'x'};
  EXPECT_EQ(api.GetLastErrorInfoW(0, &code, buffer, 32), TE_OK) << "nothing failed outside a session";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(buffer[0], 0);
  char narrow[8] = "x";
  EXPECT_EQ(api.GetLastErrorInfoM(0, &code, narrow, 8), TE_OK);
  EXPECT_EQ(narrow[0], 0);

  const uint64_t session = CreateSession();
  EXPECT_EQ(api.GetLastErrorInfoW(session, &code, buffer, 32), TE_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(api.GetLastErrorInfoM(session, &code, narrow, 8), TE_INDEX_OUT_OF_RANGE);
}

TEST_F(KernelHostLifecycle, DirectIniAccessNeedsNoInitialisation) {
  const std::string ini = Home().Path("direct.ini");
  const std::u16string wideIni = ql::Utf8ToUtf16(ini);
  EXPECT_EQ(api.PropWriteDirectW(wideIni.c_str(), u"Section", u"Key", u"value"), TE_OK);
  char16_t wide[16];
  EXPECT_EQ(api.PropReadDirectW(wideIni.c_str(), u"Section", u"Key", wide, 16, u"default"), TE_OK);
  EXPECT_EQ(std::u16string(wide), u"value");
  EXPECT_EQ(api.PropReadDirectW(wideIni.c_str(), u"Section", u"Missing", wide, 16, u"default"), TE_OK);
  EXPECT_EQ(std::u16string(wide), u"default");

  EXPECT_EQ(api.PropWriteDirectM(ini.c_str(), "Section", "Narrow", "abc\xe9"), TE_OK);
  char narrow[4];
  EXPECT_EQ(api.PropReadDirectM(ini.c_str(), "Section", "Narrow", narrow, 4, ""), TE_OK);
  EXPECT_EQ(std::string(narrow), "abc") << "cut to the buffer";
  EXPECT_EQ(api.PropReadDirectW(wideIni.c_str(), u"Section", u"Narrow", wide, 16, u""), TE_OK);
  EXPECT_EQ(std::u16string(wide), u"abc\u00e9");

  const std::u16string unwritable = Home().WidePath("missing-dir/sub/x.ini");
  EXPECT_EQ(api.PropWriteDirectW(unwritable.c_str(), u"S", u"K", u"v"), TE_FILE_OPEN_FAILED)
      << "a write that fails is not answered with 0";
}

}  // namespace
}  // namespace ql::kernel::test
