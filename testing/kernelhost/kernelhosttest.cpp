/*
 * Brings the kernel up for each test and takes it down again, with short wrappers around the
 * exports that tests call most. SetUp loads the library, Initialise and CreateSession are left to
 * the test, and TearDown destroys the sessions remembered in `sessions` before it finalises and
 * unloads. EventRecorder turns the kernel's event callback into a list that tests read.
 */
#include "kernelhosttest.h"

#include <sys/wait.h>

#include <cstdlib>
#include <optional>

#include "framework/kernelerrors.h"
#include "testing/childprocess.h"
#include "text/utf16.h"

namespace ql::kernel::test {

void KernelHostTest::SetUp() {
  TempHomeTest::SetUp();
  std::string error;
  ASSERT_TRUE(api.LoadFrom(KernelDir(), &error)) << error;
}

std::string KernelHostTest::KernelDir() const {
  const char* binDir = std::getenv("QL_BIN_DIR");
  return binDir ? binDir : "";
}

void KernelHostTest::TearDown() {
  // Null when the library could not be opened; then there is no kernel to finalise.
  if (api.SessionDestroy) {
    for (uint64_t session : sessions) api.SessionDestroy(session);
    // Destroyed sessions release the kernel: finalising frees it.
    api.QuillonFinalise();
    uint64_t count = 0;
    EXPECT_EQ(api.SessionGetCount(&count), TE_NOTINITIALISED) << "the kernel was not freed";
  }
  api.Unload();
  TempHomeTest::TearDown();
}

int32_t KernelHostTest::Initialise() {
  const std::u16string ini = Home().WidePath("quillon.ini");
  return api.QuillonInitialiseW(ini.c_str(), nullptr);
}

uint64_t KernelHostTest::CreateSession() {
  uint64_t session = 0;
  EXPECT_EQ(api.SessionCreate(&session), TE_OK);
  if (session != 0) sessions.push_back(session);
  return session;
}

int32_t KernelHostTest::ShutDown(uint64_t session) {
  // Starts as TE_BUSY and takes each answer in the condition, so TE_BUSY is also what the caller
  // gets when the minute runs out.
  int32_t result = TE_BUSY;
  PumpUntil([&] { return (result = api.SessionShutdown(session)) != TE_BUSY; });
  return result;
}

int32_t KernelHostTest::StateOf(uint64_t session) {
  int32_t state = -100;
  EXPECT_EQ(api.SessionGetState(session, &state), TE_OK);
  return state;
}

int64_t KernelHostTest::SessionCount() {
  uint64_t count = 0;
  return api.SessionGetCount(&count) == TE_OK ? static_cast<int64_t>(count) : -1;
}

// Only the low 32 bits of the handle enter the label: 0x10000002A is formatted as 0x2A.
std::u16string KernelHostTest::Label(uint64_t session) { return ql::ToHexString(session & 0xFFFFFFFFu, false, 8); }

void KernelHostTest::ExpectCleanExitWithoutShutdown(const std::string& peer, const std::string& configuration,
                                                    const std::string& text) {
  ql::testing::ChildProcess host(peer, {Home().Path("quillon.ini"), configuration, text}, true);
  ASSERT_TRUE(host.Started());
  const std::optional<int> status = host.WaitForExit(120000);
  ASSERT_TRUE(status.has_value()) << "the host program did not end";
  const std::string output = host.Unread();
  EXPECT_NE(output.find("connected\n"), std::string::npos) << output;
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status << "\n" << output;
  // The text is searched as well as the status, because the undefined behaviour sanitizer by
  // default prints "runtime error" and lets the program go on to exit with 0.
  EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
  EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
}

int32_t EventRecorder::Handler(uint64_t session, uint32_t id, uint64_t userData, uint64_t wParam, uint64_t lParam) {
  // The user data is the recorder's address, so the recorder must stay in place for as long as its
  // registration can deliver events.
  reinterpret_cast<EventRecorder*>(userData)->events.push_back({session, id, userData, wParam, lParam});
  return 0;
}

int32_t EventRecorder::Listen(KernelApi& api, uint64_t session, int32_t eventId) {
  uint32_t registration = 0;
  return api.RegisterEvent(session, eventId, UserData(), Handler, &registration);
}

}  // namespace ql::kernel::test
