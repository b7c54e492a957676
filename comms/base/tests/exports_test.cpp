// The Cm* exports as the kernel calls them: handles that are not open
// sessions, the module's life, the interface check and the messages the
// module answers itself.
#include "commsbase/cmexports.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "api/commsmessages.h"
#include "api/modulemessages.h"
#include "commsbase/commscodes.h"
#include "commsbase/commsmodule.h"
#include "commsbase/moduleglobals.h"
#include "commstesting.h"
#include "framework/kernelerrors.h"
#include "testmodule.h"

namespace ql::comms::test {
namespace {

// One export called with a bad handle. The expected answer is kept for each row because it
// differs: CmGetInfo and CmSetInfo answer TE_FAIL, CmPoll answers 0, and the rest answer
// TE_INVALID_HANDLE.
struct HandleCase {
  const char* name;
  std::function<int32_t(void*)> call;
  int32_t expected;
};

// Serves both CmWriteBlock and CmWritePacket, which share this signature. Data, length and count
// pointer are usable, so the handle is the one thing left to refuse.
int32_t DataCall(void* handle, int32_t (*call)(void*, const void*, uint64_t, uint64_t*)) {
  const char data[4] = "abc";
  uint64_t count = 99;
  return call(handle, data, 3, &count);
}

// Out pointers are supplied where an export requires them, because a missing one has an error of
// its own, TE_INVALID_PARAM, that could hide the handle check. An export that takes a handle needs
// a row here to be covered.
const HandleCase kHandleCases[] = {
    {"CmClose", [](void* h) { return CmClose(h); }, TE_INVALID_HANDLE},
    {"CmConnect", [](void* h) { return CmConnect(h, 0, 0, 0); }, TE_INVALID_HANDLE},
    {"CmDisconnect", [](void* h) { return CmDisconnect(h); }, TE_INVALID_HANDLE},
    {"CmGetConnectState", [](void* h) { int32_t state = 0; return CmGetConnectState(h, &state); }, TE_INVALID_HANDLE},
    {"CmGetInfo", [](void* h) { return CmGetInfo(h, nullptr); }, TE_FAIL},
    {"CmSetInfo", [](void* h) { return CmSetInfo(h, nullptr); }, TE_FAIL},
    {"CmWriteBlock", [](void* h) { return DataCall(h, &CmWriteBlock); }, TE_INVALID_HANDLE},
    {"CmReadBlock",
     [](void* h) {
       char buffer[8];
       uint64_t count = 0;
       return CmReadBlock(h, buffer, sizeof buffer, &count);
     },
     TE_INVALID_HANDLE},
    {"CmSendBreak", [](void* h) { return CmSendBreak(h, 0, 0, 0); }, TE_INVALID_HANDLE},
    {"CmUnlockFlow", [](void* h) { return CmUnlockFlow(h, 0, 0, 0); }, TE_INVALID_HANDLE},
    {"CmPacketCapable", [](void* h) { uint8_t capable = 0; return CmPacketCapable(h, 1, &capable, 0); },
     TE_INVALID_HANDLE},
    {"CmWritePacket", [](void* h) { return DataCall(h, &CmWritePacket); }, TE_INVALID_HANDLE},
    {"CmReadPacket",
     [](void* h) {
       char buffer[8];
       uint32_t status = 0;
       uint64_t count = 0;
       return CmReadPacket(h, buffer, sizeof buffer, &status, &count);
     },
     TE_INVALID_HANDLE},
    {"CmSetDefaults", [](void* h) { return CmSetDefaults(h, 0, 0, 0); }, TE_INVALID_HANDLE},
    {"CmLoad", [](void* h) { return CmLoad(h, u"/nonexistent.qlc", 0, 0); }, TE_INVALID_HANDLE},
    {"CmSave", [](void* h) { return CmSave(h, u"/nonexistent.qlc"); }, TE_INVALID_HANDLE},
    {"CmChanged", [](void* h) { uint8_t changed = 0; return CmChanged(h, &changed); }, TE_INVALID_HANDLE},
    {"CmSetTerminalType", [](void* h) { return CmSetTerminalType(h, u"vt420", 0, 0); }, TE_INVALID_HANDLE},
    {"CmPoll", [](void* h) { return static_cast<int32_t>(CmPoll(h, 0, 0, 0)); }, 0},
    {"CmMessage 1234", [](void* h) { return CmMessage(h, 1234, 0, 0); }, TE_INVALID_HANDLE},
    {"CmMessage reset handler", [](void* h) { return CmMessage(h, kCmMsgResetHandler, 0, 0); }, TE_INVALID_HANDLE},
    {"CmMessage property names", [](void* h) { return CmMessage(h, kModuleMsgPropGetNames, 0, 0); },
     TE_INVALID_HANDLE},
};

using CmExportsTest = CommsTest;

TEST_F(CmExportsTest, HandlesThatAreNotOpenSessionsAreRefusedAndTouchNothing) {
  // Three kinds of bad handle are tried: null, the address of something that was never a session,
  // and a session that was opened and then closed.
  int stranger = 0;
  void* closed = OpenSession();
  ASSERT_EQ(CmClose(closed), TE_OK);
  // Counted after the extra session was opened and closed, so what that caused in the kernel is
  // not held against the calls below.
  const size_t messagesBefore = kernel_.stateChanges.size() + kernel_.otherMessages.size();
  for (void* handle : {static_cast<void*>(nullptr), static_cast<void*>(&stranger), closed})
    for (const HandleCase& entry : kHandleCases)
      EXPECT_EQ(entry.call(handle), entry.expected) << entry.name << " with handle " << handle;
  EXPECT_EQ(kernel_.stateChanges.size() + kernel_.otherMessages.size(), messagesBefore);
  // The fixture's own session is open all the while and must not be affected by calls made with
  // other handles.
  EXPECT_EQ(Session().State(), Communication::kStateIdle);
}

TEST_F(CmExportsTest, OutPointersThatAreRequiredAnswer20) {
  EXPECT_EQ(CmGetConnectState(handle_, nullptr), TE_INVALID_PARAM);
  EXPECT_EQ(CmPacketCapable(handle_, 1, nullptr, 0), TE_INVALID_PARAM);
  EXPECT_EQ(CmChanged(handle_, nullptr), TE_INVALID_PARAM);
  char buffer[4];
  EXPECT_EQ(CmReadPacket(handle_, buffer, sizeof buffer, nullptr, nullptr), TE_INVALID_PARAM);
  // The module messages take their out pointer in the last argument, and a null handle is in order
  // for them. The zero pointer is therefore what gets refused.
  EXPECT_EQ(CmMessage(nullptr, kCmMsgModuleName, 0, 0), TE_INVALID_PARAM);
  EXPECT_EQ(CmMessage(nullptr, kCmMsgModuleKind, 0, 0), TE_INVALID_PARAM);
}

TEST_F(CmExportsTest, InterfaceCheckAndShortName) {
  // The second argument selects the question. With 0 the third argument is an interface version,
  // where 40 is accepted and 41 refused; with 1 it is the address that receives the short name,
  // and 0 there is accepted too. The unknown selector 7 fails.
  EXPECT_EQ(CmValidate(nullptr, 0, 40), TE_OK);
  EXPECT_EQ(CmValidate(nullptr, 0, 41), TE_WRONGVER);
  EXPECT_EQ(CmValidate(nullptr, 1, 0), TE_OK);
  const char16_t* name = nullptr;
  EXPECT_EQ(CmValidate(nullptr, 1, reinterpret_cast<uint64_t>(&name)), TE_OK);
  EXPECT_EQ(std::u16string(name), u"scripted");
  EXPECT_EQ(CmValidate(nullptr, 7, 0), TE_FAIL);
}

TEST_F(CmExportsTest, OpenBindsTheKernelAndAsksForItsLinkAndIniFile) {
  EXPECT_EQ(Session().KernelLink(), kernel_.sessionLink);
  EXPECT_EQ(Session().IniPath(), kernel_.iniFile);
  int32_t state = -1;
  EXPECT_EQ(CmGetConnectState(handle_, &state), TE_OK);
  EXPECT_EQ(state, 0);
}

TEST_F(CmExportsTest, AnIniPathTooLongForTheBufferStaysEmpty) {
  // The path is asked for when a session opens, so it is changed first and a second session
  // opened. The overlong path does not make the open fail; the session merely has no ini path.
  kernel_.iniFile = std::u16string(200, u'x');
  auto* session = static_cast<ScriptedSession*>(OpenSession());
  ASSERT_NE(session, nullptr);
  EXPECT_TRUE(session->IniPath().empty());
}

TEST_F(CmExportsTest, OpenWithoutOutPointerCreatesNothing) {
  const int live = ScriptedSession::Live();
  EXPECT_EQ(CmOpen(kernel_.Session(), ql::testing::FakeCommsKernel::Module(), nullptr), TE_NULLPOINTERACCESS);
  EXPECT_EQ(ScriptedSession::Live(), live);
}

TEST_F(CmExportsTest, OpenAnswersTheNewestErrorTheSessionRecorded) {
  // The scripted constructor records this code in the session's errors. CmOpen answers it and
  // still hands out the session, so a caller cannot take an error answer to mean a null handle.
  ScriptedSession::SetConstructionError(TE_FILE_NOT_FOUND);
  void* handle = nullptr;
  EXPECT_EQ(CmOpen(kernel_.Session(), ql::testing::FakeCommsKernel::Module(), &handle), TE_FILE_NOT_FOUND);
  // The code is shared by the whole test program; left set, it would make the opens of later tests
  // answer an error.
  ScriptedSession::SetConstructionError(TE_OK);
  EXPECT_NE(handle, nullptr);
}

TEST_F(CmExportsTest, InitialiseAndFinaliseAreCounted) {
  // The fixture initialised once.
  const int startUps = StartUps();
  const int shutDowns = ShutDowns();
  // The count goes from the fixture's 1 to 3, and two finalises bring it back to 1 with the module
  // still loaded. The third reaches 0 and shuts the module down; the fourth finds nothing loaded
  // and changes nothing.
  CmInitialise();
  CmInitialise();
  EXPECT_EQ(StartUps(), startUps);
  CmFinalise();
  CmFinalise();
  ASSERT_NE(ql::LoadedCommsModule(), nullptr);
  EXPECT_EQ(ShutDowns(), shutDowns);
  CmFinalise();
  EXPECT_EQ(ql::LoadedCommsModule(), nullptr);
  EXPECT_EQ(ShutDowns(), shutDowns + 1);
  CmFinalise();
  EXPECT_EQ(ShutDowns(), shutDowns + 1);

  // Any non-null value serves here: the null expected afterwards shows that a failed open clears
  // the handle.
  void* handle = this;
  EXPECT_EQ(CmOpen(kernel_.Session(), ql::testing::FakeCommsKernel::Module(), &handle), TE_MEMORY_ALLOC_FAIL);
  EXPECT_EQ(handle, nullptr);

  // Leaves a module for the fixture's tear-down to finalise. The fixture's session went with the
  // old module, so handle_ must not be used from here on.
  CmInitialise();
  EXPECT_EQ(StartUps(), startUps + 1);
}

TEST_F(CmExportsTest, TheLastFinaliseClosesAndDeletesSessionsStillOpen) {
  Connect();
  const int live = ScriptedSession::Live();
  // The fixture's session was never closed, so finalising has to disconnect and delete it. Live()
  // drops by one, and the kernel is told {0, true}, just as for a disconnect the user asked for.
  CmFinalise();
  EXPECT_EQ(ScriptedSession::Live(), live - 1);
  EXPECT_EQ(LastStateChange(), (StateChange{0, true}));
  CmInitialise();
}

TEST_F(CmExportsTest, ModuleMessagesAnsweredWithoutASession) {
  const char16_t* name = nullptr;
  EXPECT_EQ(CmMessage(nullptr, kCmMsgModuleName, 0, reinterpret_cast<LPARAM>(&name)), TE_OK);
  EXPECT_EQ(std::u16string(name), u"SCRIPTED");

  char16_t version[16] = {};
  // The version has 10 characters and needs 11 with its terminator. A length of 10 is refused with
  // nothing written, not even a shortened text.
  EXPECT_EQ(CmMessage(nullptr, kCmMsgVersion, 10, reinterpret_cast<LPARAM>(version)), TE_BUFFTOOSMALL);
  EXPECT_EQ(version[0], 0);
  EXPECT_EQ(CmMessage(nullptr, kCmMsgVersion, 11, reinterpret_cast<LPARAM>(version)), TE_OK);
  EXPECT_EQ(std::u16string(version), u"4.8.1.3848");

  int32_t kind = 0;
  EXPECT_EQ(CmMessage(nullptr, kCmMsgModuleKind, 0, reinterpret_cast<LPARAM>(&kind)), TE_OK);
  EXPECT_EQ(kind, 19);

  // The switch works with a session handle and with null, and both ways it answers TE_UNKNOWN_MSG;
  // the effect has to be checked through MessageBoxesOn().
  EXPECT_EQ(CmMessage(handle_, kCmMsgMessageBoxes, 0, 0), TE_UNKNOWN_MSG);
  EXPECT_FALSE(ql::MessageBoxesOn());
  EXPECT_EQ(CmMessage(nullptr, kCmMsgMessageBoxes, 1, 0), TE_UNKNOWN_MSG);
  EXPECT_TRUE(ql::MessageBoxesOn());
}

TEST_F(CmExportsTest, Message4405HandsTheSessionMessage114AndAnswers0) {
  // Static, because the handler is a plain function pointer and its lambda can capture nothing. It
  // is cleared so that a repeated run in the same process starts empty.
  static std::vector<std::pair<WPARAM, void*>> calls;
  calls.clear();
  static const TMessageHandlerEntry kHandlers[] = {
      {kCmMsgReset,
       [](void*, WPARAM argument, void* record) -> LRESULT {
         calls.emplace_back(argument, record);
         return TE_FAIL;
       }},
      {0, nullptr},
  };
  Session().AddMessageHandlers(kHandlers);
  int record = 0;
  // The handler is given argument 0 and not the 5 passed here, while the record pointer arrives
  // unchanged. Its TE_FAIL is dropped and the caller gets TE_OK.
  EXPECT_EQ(CmMessage(handle_, kCmMsgResetHandler, 5, reinterpret_cast<LPARAM>(&record)), TE_OK);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, 0u);
  EXPECT_EQ(calls[0].second, &record);
}

}  // namespace
}  // namespace ql::comms::test
