// The kernel's callbacks as the modules call them: bound by name on the
// kernel, with the session pointer a module was opened with.
#include <chrono>
#include <string>

#include "api/commsmessages.h"
#include "api/events.h"
#include "api/filetransfermessages.h"
#include "api/kernelcallbacks.h"
#include "api/kernelmessages.h"
#include "api/screenrecords.h"
#include "framework/kernelerrors.h"
#include "modulekerneltest.h"
#include "testing/fakemodule.h"
#include "text/utf16.h"

namespace ql::kernel::test {
namespace {

// Runs a session with fake modules and calls the kernel's callbacks the way a module would: each
// is bound by its exported name and given context as first argument, while api calls take session.
// A test must run one of the two start methods first, since both members are empty until then.
class KernelCallbacks : public ModuleKernelTest {
 protected:
  // A session with the three fake modules, and the pointer they were given.
  void StartModules() {
    WriteConfig("modules", "fakecomms.dll", "fakeemul.dll", "fakeft.dll");
    ASSERT_EQ(Initialise(), TE_OK);
    session = StartWith("modules");
    // The pointer can be read only after StartWith, because the module receives it when the
    // session opens it. The configuration above names the modules as .dll, while FakeModule looks
    // them up as .so.
    context = FakeModule("fakeft.so").KernelSession();
    ASSERT_NE(context, nullptr);
  }
  // The same without modules; the session pointer comes from the emulation
  // bound for the purpose and unbound again.
  void StartWithoutModules() {
    WriteConfig("modules", "", "fakeemul.dll", "");
    ASSERT_EQ(Initialise(), TE_OK);
    session = StartWith("modules");
    context = FakeModule("fakeemul.so").KernelSession();
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(api.LoadEmModuleW(session, u""), TE_OK);
  }

  uint64_t session = 0;
  void* context = nullptr;
};

TEST_F(KernelCallbacks, TheEmulationWritesThroughTheScreenCallbacks) {
  // The ASSERT lines in StartModules leave only that method, so this wrapper is what stops the
  // test when the start fails. Without it the callbacks below would run with a null context.
  ASSERT_NO_FATAL_FAILURE(StartModules());
  // The backspace steps back over the d of World and the D overwrites it, so row 1 reads WorlD.
  // This shows that the text is interpreted as terminal output and not copied as it stands.
  ASSERT_EQ(api.CustomMessage(session, testing::kFakeEmulHostText, 0, reinterpret_cast<uint64_t>("Hello\r\nWorld\bD")),
            TE_OK);

  const auto copyText = Bind<ExpScrCopyScreenTextFn>("ExpScrCopyScreenText");
  std::u16string screen(200, u'\0');
  const uint64_t needed = copyText(context, screen.data(), screen.size());
  // Each of the 25 rows ends in CR LF, with its trailing blanks dropped: 7 units for Hello, 7 for
  // WorlD and 23 times 2 for the empty rows make 60. The count returned has no terminator in it.
  std::u16string expected = u"Hello\r\nWorlD\r\n";
  for (int row = 2; row < 25; ++row) expected += u"\r\n";
  EXPECT_EQ(needed, expected.size());
  EXPECT_EQ(screen.substr(0, expected.size()), expected);

  const auto readRect = Bind<ExpScrReadTRectFn>("ExpScrReadTRect");
  char16_t characters[5] = {};
  CellAttr attributes[5] = {};
  // Row 1, columns 0 to 4, both ends included: five cells, which is the length of both arrays.
  ASSERT_EQ(readRect(context, 1, 0, 1, 4, characters, 5, attributes, 5), TE_OK);
  EXPECT_EQ(std::u16string(characters, 5), u"WorlD");
  EXPECT_EQ(attributes[0], (CellAttr{0, 0, 7}));

  CursorDetailsRecord cursor{};
  ASSERT_EQ(Bind<ExpScrGetCursorDtlsFn>("ExpScrGetCursorDtls")(context, &cursor), TE_OK);
  EXPECT_EQ(Bind<ExpScrGetCursorDtlsFn>("ExpScrGetCursorDtls")(context, nullptr), TE_NULLPOINTERACCESS);
  const CellAttr attribute{0, 0, 7};
  EXPECT_EQ(Bind<ExpScrClearScreenFn>("ExpScrClearScreen")(context, 0, -1, u' ', nullptr), TE_NULLPOINTERACCESS);
  // The range 0 to -1 clears the whole screen. What remains is 25 empty rows of CR LF, hence the
  // 50 units copied below.
  EXPECT_EQ(Bind<ExpScrClearScreenFn>("ExpScrClearScreen")(context, 0, -1, u' ', &attribute), TE_OK);
  EXPECT_EQ(copyText(context, screen.data(), screen.size()), 50u);
}

TEST_F(KernelCallbacks, ExactLengthBuffersAreTooSmall) {
  ASSERT_NO_FATAL_FAILURE(StartModules());
  const std::u16string ini = Home().WidePath("quillon.ini");
  const auto getIniFile = Bind<ExpGetIniFileFn>("ExpGetIniFile");
  // One unit more than the path, filled with a mark, so that a write by the refused call would
  // show. After the call that succeeds, the comparison with the added NUL shows that the
  // terminator was written too.
  std::u16string buffer(ini.size() + 1, u'#');
  EXPECT_EQ(getIniFile(context, buffer.data(), static_cast<uint32_t>(ini.size())), TE_BUFFTOOSMALL);
  EXPECT_EQ(buffer, std::u16string(ini.size() + 1, u'#')) << "untouched";
  EXPECT_EQ(getIniFile(context, buffer.data(), static_cast<uint32_t>(ini.size() + 1)), TE_OK);
  EXPECT_EQ(buffer, ini + u'\0');

  const std::u16string config = Home().WidePath(".config/Corvane/Quillon4/modules.qlc");
  const auto getConfigFile = Bind<ExpGetConfigFileFn>("ExpGetConfigFile");
  buffer.assign(config.size() + 1, u'#');
  EXPECT_EQ(getConfigFile(context, buffer.data(), static_cast<uint32_t>(config.size())), TE_BUFFTOOSMALL);
  EXPECT_EQ(getConfigFile(context, buffer.data(), static_cast<uint32_t>(config.size() + 1)), TE_OK);
  EXPECT_EQ(buffer, config + u'\0');

  // A wide text value sized in bytes: without room for its terminator it
  // does not fit, and the size needed comes back.
  const auto setValue = Bind<ExpPropSetValueWFn>("ExpPropSetValueW");
  const auto getValue = Bind<ExpPropGetValueWFn>("ExpPropGetValueW");
  ASSERT_EQ(setValue(context, u"Description", 2, u"Host one"), TE_OK);
  char16_t text[9] = {};
  // Host one is 8 units, 16 bytes, and needs 18 with its terminator. The refused call puts 18 into
  // size, and the next call succeeds only because it passes that updated value on.
  uint64_t size = 8 * sizeof(char16_t);
  EXPECT_EQ(getValue(context, u"Description", 2, text, &size), TE_BUFFTOOSMALL);
  EXPECT_EQ(size, 9 * sizeof(char16_t));
  EXPECT_EQ(getValue(context, u"Description", 2, text, &size), TE_OK);
  EXPECT_EQ(std::u16string(text), u"Host one");
  EXPECT_EQ(getValue(context, nullptr, 2, text, &size), TE_INVALID_PARAM);
  // A module's own property, by its prefix.
  int32_t port = -1;
  size = sizeof port;
  EXPECT_EQ(getValue(context, u"comms.Port", 0, &port, &size), TE_OK);
  EXPECT_EQ(port, 0);
}

TEST_F(KernelCallbacks, ModulesReadTheSessionsFilesAndMessageEachOther) {
  ASSERT_NO_FATAL_FAILURE(StartModules());
  const ModuleDefs* defs = nullptr;
  ASSERT_EQ(Bind<ExpGetEmulDefsFn>("ExpGetEmulDefs")(context, &defs, 0, 0), TE_OK);
  ASSERT_NE(defs, nullptr);
  EXPECT_EQ(defs->version, 3u);
  EXPECT_EQ(std::u16string(defs->texts[kModuleDefsGlobalIniFile]), Home().WidePath("quillon.ini"));
  EXPECT_EQ(std::u16string(defs->texts[kModuleDefsKeyFile]), Home().WidePath(".config/Corvane/Quillon4/default.key"));
  EXPECT_EQ(std::u16string(defs->texts[kModuleDefsCharMapFile]),
            Home().WidePath(".config/Corvane/Quillon4/default.cmp"));
  EXPECT_EQ(Bind<ExpGetCommsDefsFn>("ExpGetCommsDefs")(context, nullptr, 0, 0), TE_INVALID_PARAM);

  // The session's own interface check.
  const auto quillonMsg = Bind<ExpQuillonMsgFn>("ExpQuillonMsg");
  EXPECT_EQ(quillonMsg(context, kKernelMsgInterfaceCheck, 0, kInterfaceCheckValue), TE_OK);
  EXPECT_EQ(quillonMsg(context, kKernelMsgInterfaceCheck, 0, kInterfaceCheckValue - 1), TE_WRONGVER);
  // With 1 as the third argument the same wrong value is accepted, so the value is compared only
  // in the form of the message that passes 0 there.
  EXPECT_EQ(quillonMsg(context, kKernelMsgInterfaceCheck, 1, kInterfaceCheckValue - 1), TE_OK);
  const FakeModule emulation("fakeemul.so");
  const FakeModule fileTransfer("fakeft.so");
  EXPECT_EQ(Bind<ExpEmulMsgFn>("ExpEmulMsg")(context, 0x2001, 0, 0), TE_UNKNOWN_MSG);
  // The status alone would not show that the message reached the module, so the fake is asked
  // which message it received. The same is done for file transfer below.
  EXPECT_EQ(emulation.TakeMessage(), 0x2001u);
  EXPECT_EQ(Bind<ExpFtMsgFn>("ExpFtMsg")(context, kFtMsgCancel, 0, 0), TE_UNKNOWN_MSG);
  EXPECT_EQ(fileTransfer.TakeMessage(), kFtMsgCancel);
}

TEST_F(KernelCallbacks, CommsCallbacksWithoutACommsModule) {
  ASSERT_NO_FATAL_FAILURE(StartWithoutModules());
  uint8_t buffer[8] = {};
  uint32_t count = 7;
  EXPECT_EQ(Bind<ExpCommReadBlockFn>("ExpCommReadBlock")(context, 0, buffer, 8, &count), TE_NOMODULE);
  EXPECT_EQ(Bind<ExpCommWriteBlockFn>("ExpCommWriteBlock")(context, 0, buffer, 8, 0), TE_NOMODULE);
  // The null record does not matter here: the absent module is reported whatever the other
  // arguments are.
  EXPECT_EQ(Bind<ExpCommGetInfoFn>("ExpCommGetInfo")(context, 0, nullptr), TE_NOMODULE);
  EXPECT_EQ(Bind<ExpCommsMsgFn>("ExpCommsMsg")(context, kCmMsgVersion, 0, 0), TE_NOMODULE);
  // From here on the answers differ by callback. Break, flow and terminal type requests succeed
  // with nothing to act on, packet capability is 0, sending reports that there is no connection,
  // and the printer and font calls fail.
  EXPECT_EQ(Bind<ExpCommSendBreakFn>("ExpCommSendBreak")(context, 1, 2, 3), TE_OK);
  EXPECT_EQ(Bind<ExpCommUnlockFlowFn>("ExpCommUnlockFlow")(context, 1, 2, 3), TE_OK);
  EXPECT_EQ(Bind<ExpCommSetTerminalTypeFn>("ExpCommSetTerminalType")(context, 0, u"vt220"), TE_OK);
  EXPECT_EQ(Bind<ExpCommPacketCapableFn>("ExpCommPacketCapable")(context, 0, 0), 0);
  EXPECT_EQ(Bind<ExpSendDataFn>("ExpSendData")(context, 0, buffer, 8), TE_COMMS_NOTCONNECTED);
  EXPECT_EQ(Bind<ExpPrnOpenFn>("ExpPrnOpen")(context, 0, 0, 0), TE_FAIL);
  EXPECT_EQ(Bind<ExpPrnGetInfoFn>("ExpPrnGetInfo")(context, 0, 0, 0), TE_FAIL);
  EXPECT_EQ(Bind<ExpFontControlFn>("ExpFontControl")(context, 0, 0, 0), TE_FAIL);
}

TEST_F(KernelCallbacks, EventFlagsPauseAndHistory) {
  ASSERT_NO_FATAL_FAILURE(StartWithoutModules());
  const auto eventEnable = Bind<ExpEventEnableFn>("ExpEventEnable");
  EXPECT_EQ(eventEnable(context, 9, 1), 0) << "no such flag";
  // The callback returns the flag's previous value, so each line checks what the one before it
  // stored. Flag 7 starts off and gives 0, then 1; flag 2 starts on and gives 1, then 0.
  EXPECT_EQ(eventEnable(context, 7, 1), 0);
  EXPECT_EQ(eventEnable(context, 7, 0), 1);
  EXPECT_EQ(eventEnable(context, 2, 0), 1);
  EXPECT_EQ(eventEnable(context, 2, 0x100), 0) << "the low byte is stored";

  const auto enableHistory = Bind<ExpScrEnableHistoryFn>("ExpScrEnableHistory");
  // Returns the previous setting as well. The 2 stored here is read back as 1 by the next call,
  // and the last call puts the first setting back.
  const int32_t before = enableHistory(context, 2);
  EXPECT_EQ(enableHistory(context, 0), 1) << "2 counts as on";
  EXPECT_EQ(enableHistory(context, before), 0);

  EventRecorder pauses;
  // The recorder must listen before the first pause, or that event would be missed. The two calls
  // are identical, so the callback toggles: the first event carries 4 and the second 0.
  ASSERT_EQ(pauses.Listen(api, session, NEV_PAUSE), TE_OK);
  EXPECT_EQ(Bind<ExpPauseSessionFn>("ExpPauseSession")(context, 0), TE_OK);
  EXPECT_EQ(Bind<ExpPauseSessionFn>("ExpPauseSession")(context, 0), TE_OK);
  ASSERT_TRUE(PumpUntil([&] { return pauses.events.size() >= 2; }));
  EXPECT_EQ(pauses.events[0].wParam, 4u);
  EXPECT_EQ(pauses.events[1].wParam, 0u);
}

TEST_F(KernelCallbacks, AnEmulationAsksForThePeriodicNotification) {
  ASSERT_NO_FATAL_FAILURE(StartModules());
  const FakeModule emulation("fakeemul.so");
  const auto takeNotifications = reinterpret_cast<uint32_t (*)()>(emulation.Export("FakeEmulTakeNotifications"));
  ASSERT_NE(takeNotifications, nullptr);
  // That something does not happen can only be checked by waiting a fixed time. The check after
  // the flag is set can end as soon as bit 4 appears.
  PumpFor(std::chrono::milliseconds(250));
  EXPECT_EQ(takeNotifications() & (1u << 4), 0u) << "not asked for";
  EXPECT_EQ(Bind<ExpEventEnableFn>("ExpEventEnable")(context, 7, 1), 0);
  ASSERT_TRUE(PumpUntil([&] { return (takeNotifications() & (1u << 4)) != 0; })) << "every poll notifies";
}

TEST_F(KernelCallbacks, ALateCallbackFindsNoSession) {
  ASSERT_NO_FATAL_FAILURE(StartModules());
  // The callbacks are bound and one is used while the session lives, so the refusals further down
  // are due to the session's end and not to a bad binding or context.
  const auto getIniFile = Bind<ExpGetIniFileFn>("ExpGetIniFile");
  const auto moveCursor = Bind<ExpScrMoveCursorFn>("ExpScrMoveCursor");
  const auto copyText = Bind<ExpScrCopyScreenTextFn>("ExpScrCopyScreenText");
  const auto eventEnable = Bind<ExpEventEnableFn>("ExpEventEnable");
  char16_t buffer[300] = {};
  ASSERT_EQ(getIniFile(context, buffer, 300), TE_OK);

  ASSERT_EQ(ShutDown(session), TE_OK);
  ASSERT_EQ(api.SessionDestroy(session), TE_OK);
  sessions.clear();
  // The session is not gone as soon as SessionDestroy returns; it is freed while events are
  // pumped. The calls below need it gone, since they test a context that points to no session.
  ASSERT_TRUE(PumpUntil([&] { return SessionCount() == 0; })) << "the session is freed";

  // Each callback refuses in the terms of its own result: a status gives TE_INVALID_HANDLE, a text
  // length gives 0, and a previous flag value gives 0.
  EXPECT_EQ(getIniFile(context, buffer, 300), TE_INVALID_HANDLE);
  EXPECT_EQ(moveCursor(context, 1, 1), TE_INVALID_HANDLE);
  EXPECT_EQ(copyText(context, buffer, 300), 0u);
  EXPECT_EQ(eventEnable(context, 7, 1), 0);
  // Nor does an address that never was a session.
  int notASession = 0;
  // This address is readable memory but belongs to no session, so the kernel has to recognise its
  // sessions by more than a pointer that is not null.
  EXPECT_EQ(getIniFile(&notASession, buffer, 300), TE_INVALID_HANDLE);
  EXPECT_EQ(getIniFile(nullptr, buffer, 300), TE_INVALID_HANDLE);
}

}  // namespace
}  // namespace ql::kernel::test
