// Binding and changing a session's modules, as a host program sees it: a
// configuration that names the fake modules, the exports that change them,
// the errors of modules that cannot be bound, and the change events.

#include <string>
#include <vector>

#include "api/events.h"
#include "api/kernelcallbacks.h"
#include "api/kernelmessages.h"
#include "api/modulemessages.h"
#include "framework/kernelerrors.h"
#include "hostpeer.h"
#include "modulekerneltest.h"
#include "testing/fakemodule.h"
#include "text/utf16.h"

namespace ql::kernel::test {
namespace {

using ModuleBinding = ModuleKernelTest;

int32_t CommsState(KernelApi& api, uint64_t session) {
  int32_t state = -1;
  api.CustomMessage(session, kKernelMsgCommsState, 0, reinterpret_cast<uint64_t>(&state));
  return state;
}

TEST_F(ModuleBinding, AConfigurationBindsItsThreeModulesAtTheStart) {
  WriteConfig("modules", "fakecomms", "fakeemul.dll", "fakeft");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = StartWith("modules");
  ASSERT_TRUE(PumpUntil([&] { return events.size() >= 3; }));

  // Comms, then file transfer, then emulation, each with its module's name.
  EXPECT_EQ(events[0].id, NEV_COMMCHANGED);
  EXPECT_EQ(events[0].text, u"fakecomms");
  EXPECT_EQ(events[1].id, NEV_FTCHANGED);
  EXPECT_EQ(events[1].text, u"fakeft");
  EXPECT_EQ(events[2].id, NEV_EMCHANGED);
  EXPECT_EQ(events[2].text, u"fakeemul.dll");
  EXPECT_TRUE(reports.empty()) << ql::Utf16ToUtf8(reports.empty() ? u"" : reports[0].text);
  EXPECT_EQ(LastError(session).first, 0);

  // The properties name the modules as the configuration does (a name
  // without extension is the ".dll" of that name); the titles come from the
  // catalogues, whose keys carry no extension and find the names with one.
  const std::vector<std::pair<const char16_t*, std::u16string>> properties = {
      {u"Communications", u"fakecomms"},
      {u"CommunicationsId", u"fakecomms"},
      {u"CommunicationsTitle", u"Loopback test transport"},
      {u"Emulation", u"fakeemul.dll"},
      {u"EmulationId", u"fakeemul"},
      {u"EmulationTitle", u"Plain text"},
      {u"FileTransfer", u"fakeft"},
      {u"FileTransferId", u"fakeft"},
      {u"FileTransferTitle", u"Recording transfer"},
  };
  for (const auto& [name, value] : properties) EXPECT_EQ(Text(session, name), value) << ql::Utf16ToUtf8(name);

  // Each module was opened for this session.
  const FakeModule comms("fakecomms.so");
  const FakeModule emulation("fakeemul.so");
  const FakeModule fileTransfer("fakeft.so");
  ASSERT_TRUE(comms.Loaded() && emulation.Loaded() && fileTransfer.Loaded());
  EXPECT_NE(comms.KernelSession(), nullptr);
  EXPECT_EQ(emulation.KernelSession(), comms.KernelSession());
  EXPECT_EQ(fileTransfer.KernelSession(), comms.KernelSession());
  const auto calls = reinterpret_cast<const char* (*)()>(fileTransfer.Export("FakeFtCalls"));
  const std::string configFile = Home().Path(".config/Corvane/Quillon4/modules.qlc");
  EXPECT_EQ(std::string(calls()),
            "FtInitialise\nFtValidate 0 40\nFtOpen\nFtMessage " + std::to_string(kModuleMsgPreInitialise) +
                "\nFtCfgLoad " + configFile + "\n");

  // Shutting down closes and frees them.
  EXPECT_EQ(ShutDown(session), TE_OK);
  EXPECT_EQ(std::string(calls()), "FtClose\nFtFinalise\n");
}

TEST_F(ModuleBinding, AModuleWithoutAnExportIsRefusedWith130) {
  WriteConfig("modules", "fakecomms.dll", "", "");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = StartWith("modules");
  ASSERT_EQ(Text(session, u"Communications"), u"fakecomms.dll");

  EXPECT_EQ(api.LoadCommsModuleW(session, u"fakecomms_nobreak.dll"), TE_MODULE_INVALID);
  const std::u16string expected =
      ModulePath(u"fakecomms_nobreak.dll") + u" : exported function CmSendBreak not found in module";
  EXPECT_EQ(LastError(session), std::make_pair(TE_MODULE_INVALID, expected));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].id, TE_MODULE_INVALID);
  EXPECT_EQ(reports[0].text, expected);
  // The old module is gone all the same: the session has none.
  EXPECT_EQ(Text(session, u"Communications"), u"");
  EXPECT_EQ(Text(session, u"CommunicationsTitle"), u"");
  ASSERT_TRUE(PumpUntil([&] { return events.size() >= 3; }));
  EXPECT_EQ(events.back().id, NEV_COMMCHANGED);
  EXPECT_EQ(events.back().text, u"");
}

TEST_F(ModuleBinding, AnEmulationOfAnotherInterfaceIsRefusedWith131) {
  WriteConfig("modules", "", "olderemul.dll", "");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = StartWith("modules");
  const std::u16string expected = ModulePath(u"olderemul.dll") + u" : the module refused interface version 41";
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].id, TE_MODULE_VALIDATION);
  EXPECT_EQ(reports[0].text, expected);
  EXPECT_EQ(Text(session, u"Emulation"), u"");

  // The same through the export, which answers the error.
  EXPECT_EQ(api.LoadEmModuleM(session, "olderemul.dll"), TE_MODULE_VALIDATION);
  EXPECT_EQ(LastError(session), std::make_pair(TE_MODULE_VALIDATION, expected));
}

TEST_F(ModuleBinding, OnlyBareNamesLoadFromTheKernelsDirectory) {
  WriteConfig("elsewhere", "../modulekernel/fakecomms.dll", "", "");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = StartWith("elsewhere");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].id, TE_MODULE_INVALID);
  EXPECT_EQ(Text(session, u"Communications"), u"");

  const std::u16string refusal = u" : a module is named by its bare file name and loaded from the kernel's directory";
  const std::u16string full = ModulePath(u"fakecomms.dll");
  for (const std::u16string& name : {full, std::u16string(u"sub/fakecomms.dll"), std::u16string(u"..\\fakecomms"),
                                     std::u16string(u".."), std::u16string(u".")}) {
    EXPECT_EQ(api.LoadCommsModuleW(session, name.c_str()), TE_MODULE_INVALID) << ql::Utf16ToUtf8(name);
    EXPECT_EQ(LastError(session), std::make_pair(TE_MODULE_INVALID, name + refusal));
  }
  EXPECT_FALSE(FakeModule("fakecomms.so").Loaded()) << "nothing was loaded";

  // A bare name without extension is the ".dll" of that name.
  EXPECT_EQ(api.LoadCommsModuleW(session, u"fakecomms"), TE_OK);
  EXPECT_EQ(Text(session, u"Communications"), u"fakecomms");
  EXPECT_EQ(Text(session, u"CommunicationsTitle"), u"Loopback test transport");
}

TEST_F(ModuleBinding, TheCommsModuleStaysWhileConnected) {
  WriteConfig("modules", "fakecomms.dll", "", "");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = StartWith("modules");
  // A connection to the listener completes without an accept.
  const HostPeer listener;
  ASSERT_NE(listener.Port(), 0);
  const int32_t port = listener.Port();
  ASSERT_EQ(api.PropSetValueW(session, u"comms.Port", 0, &port), TE_OK);
  ASSERT_EQ(api.CustomMessage(session, testing::kFakeCommsConnect, 0, 0), TE_OK);
  ASSERT_TRUE(PumpUntil([&] { return CommsState(api, session) == 1; }));

  const size_t eventsBefore = events.size();
  EXPECT_EQ(api.LoadCommsModuleW(session, u"fakecomms_nobreak.dll"), TE_COMMS_CONNECTED);
  EXPECT_EQ(LastError(session), std::make_pair(TE_COMMS_CONNECTED, std::u16string(u"cannot change comms module")));
  EXPECT_EQ(Text(session, u"Communications"), u"fakecomms.dll");
  EXPECT_TRUE(reports.empty()) << "kept in the error list, not reported";

  ASSERT_EQ(api.CustomMessage(session, testing::kFakeCommsDisconnect, 0, 0), TE_OK);
  EXPECT_EQ(CommsState(api, session), 0);
  EXPECT_EQ(api.LoadCommsModuleW(session, u""), TE_OK);
  EXPECT_EQ(Text(session, u"Communications"), u"");
  ASSERT_TRUE(PumpUntil([&] { return events.size() > eventsBefore; }));
  EXPECT_EQ(events.back().id, NEV_COMMCHANGED);
}

TEST_F(ModuleBinding, NamingTheBoundModuleChangesNothing) {
  WriteConfig("modules", "", "fakeemul.dll", "");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = StartWith("modules");
  ASSERT_TRUE(PumpUntil([&] { return events.size() >= 3; }));
  const void* opened = FakeModule("fakeemul.so").KernelSession();
  EXPECT_EQ(api.LoadEmModuleW(session, u"fakeemul.dll"), TE_OK);
  // A write of the property is the same change.
  EXPECT_EQ(api.PropSetValueW(session, u"Emulation", 2, u"fakeemul.dll"), TE_OK);
  PumpFor(std::chrono::milliseconds(150));
  EXPECT_EQ(events.size(), 3u) << "no change, no event";
  EXPECT_EQ(FakeModule("fakeemul.so").KernelSession(), opened);
}

TEST_F(ModuleBinding, AnEmulationChangeResetsTheDisplay) {
  WriteConfig("modules", "", "fakeemul.dll", "");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = StartWith("modules");
  void* context = FakeModule("fakeemul.so").KernelSession();
  ASSERT_NE(context, nullptr);
  const auto setTextMode = Bind<ExpScrSetTextModeFn>("ExpScrSetTextMode");
  const auto readRect = Bind<ExpScrReadTRectFn>("ExpScrReadTRect");
  const auto writeString = Bind<ExpScrMvWriteStringFn>("ExpScrMvWriteString");
  // A corner on the screen reads; one beyond it fails.
  const auto cornerReads = [&](int32_t row, int32_t column) {
    char16_t character = 0;
    return readRect(context, row, column, row, column, &character, 1, nullptr, 0) == TE_OK;
  };
  ASSERT_EQ(setTextMode(context, 0, 30, 100), TE_OK);
  const CellAttr attribute{0, 0, 7};
  const CellAttr noMask{0, 0, 0};
  ASSERT_EQ(writeString(context, 29, 0, u"bottom", 6, &attribute, &noMask), TE_OK);
  EXPECT_TRUE(cornerReads(29, 99));

  // Unbinding the emulation is a change too: the screen is 25 x 80 and
  // blank again.
  EXPECT_EQ(api.LoadEmModuleW(session, u""), TE_OK);
  EXPECT_TRUE(cornerReads(24, 79));
  EXPECT_FALSE(cornerReads(25, 0));
  EXPECT_FALSE(cornerReads(0, 80));
  const auto copyText = Bind<ExpScrCopyScreenTextFn>("ExpScrCopyScreenText");
  std::u16string text(100, u'\0');
  EXPECT_EQ(copyText(context, text.data(), text.size()), 50u) << "25 empty rows of CR LF";
  EXPECT_EQ(Text(session, u"Emulation"), u"");
  EXPECT_EQ(Text(session, u"EmulationId"), u"");
  EXPECT_EQ(Text(session, u"EmulationTitle"), u"");
}

}  // namespace
}  // namespace ql::kernel::test
