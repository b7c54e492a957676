// A session's links to its modules, bound to the fake modules by path and
// opened without a kernel to call back, and the module catalogues of the
// global INI file.
#include "session/modulelinks.h"

#include <string>

#include "framework/configdirs.h"
#include "framework/kernelerrors.h"
#include "session/modulecatalogue.h"
#include "sessiontest.h"
#include "text/utf16.h"

namespace ql::session::test {
namespace {

std::u16string FakeModule(const char* file) { return ql::Utf8ToUtf16(std::string(QL_MODULE_KERNEL_DIR "/") + file); }

using ModuleLinks = SessionTest;

TEST_F(ModuleLinks, AMissingExportIsNamedAndTheOthersAreBound) {
  CommsLink link(session.get(), FakeModule("fakecomms_nobreak.dll"));
  link.Load();
  EXPECT_EQ(link.LinkError(), TE_MODULE_INVALID);
  EXPECT_EQ(link.LinkErrorText(), u"exported function CmSendBreak not found in module");
  // The names before it and after it are bound.
  EXPECT_NE(link.CmReadBlock, nullptr);
  EXPECT_EQ(link.CmSendBreak, nullptr);
  EXPECT_NE(link.CmUnlockFlow, nullptr);
  EXPECT_NE(link.CmPoll, nullptr);
  EXPECT_EQ(link.Open(nullptr), TE_MODULE_INVALID) << "nothing is called";
  EXPECT_EQ(link.GetModuleName(), u"fakecomms_nobreak.dll");
}

TEST_F(ModuleLinks, ALibraryThatDoesNotLoadLeavesEveryEntryNull) {
  const std::u16string path = FakeModule("nosuchmodule.dll");
  FXferLink link(session.get(), path);
  link.LoadQuiet();
  EXPECT_EQ(link.LinkError(), TE_MODULE_INVALID);
  EXPECT_TRUE(link.LinkErrorText().starts_with(u"Error loading module '" + path + u"' : "));
  EXPECT_EQ(link.FtInitialise, nullptr);
  EXPECT_EQ(link.Open(nullptr), TE_MODULE_INVALID);
  EXPECT_EQ(link.Close(), TE_NOMODULE);
}

TEST_F(ModuleLinks, AnOpenEmulationFindsItsKeysByName) {
  EmulLink link(session.get(), FakeModule("fakeemul.dll"));
  link.Load();
  ASSERT_EQ(link.LinkError(), TE_OK);
  ASSERT_EQ(link.Open(nullptr), TE_OK);
  EXPECT_NE(link.Handle, nullptr);
  EXPECT_EQ(link.FindKeyByName(u"pf1"), 2) << "case is ignored";
  EXPECT_EQ(link.FindKeyByName(u"ENTER"), 1);
  EXPECT_EQ(link.FindKeyByName(u"PF"), 0);
  EXPECT_EQ(link.Close(), TE_OK);
  EXPECT_EQ(link.Handle, nullptr);
}

TEST_F(ModuleLinks, AnEmulationOfAnotherVersionIsNotOpened) {
  EmulLink link(session.get(), FakeModule("olderemul.dll"));
  link.Load();
  ASSERT_EQ(link.LinkError(), TE_OK);
  EXPECT_EQ(link.Open(nullptr), TE_MODULE_VALIDATION);
  EXPECT_EQ(link.LinkError(), TE_MODULE_VALIDATION);
  EXPECT_EQ(link.Handle, nullptr);
}

TEST_F(ModuleLinks, EventFlagsStartWithTheLastTwoOff) {
  EmulLink link(session.get(), u"");
  for (uint32_t flag = 0; flag < kEventFlagCount; ++flag) EXPECT_EQ(link.EventFlag(flag), flag < 7) << flag;
  EXPECT_EQ(link.EnableEvent(7, 1), 0);
  EXPECT_EQ(link.EnableEvent(2, 0), 1);
  EXPECT_EQ(link.EnableEvent(9, 1), 0);
  EXPECT_FALSE(link.EventFlag(9));
  EXPECT_TRUE(link.EventFlag(7));
  EXPECT_FALSE(link.EventFlag(2));
  // The empty link has nothing to ask.
  EXPECT_EQ(link.FindKeyByName(u"PF1"), 0);
  EXPECT_EQ(link.Close(), TE_NOMODULE);
}

TEST_F(ModuleLinks, ACommsLinkWithoutItsModuleIsNeverConnected) {
  CommsLink link(session.get(), u"");
  EXPECT_FALSE(link.IsConnected());
  EXPECT_EQ(link.PacketCapable(0), 0);
  link.SetPacketMode(1);
  EXPECT_EQ(link.PacketMode(), 1);
  EXPECT_EQ(link.GetModuleName(), u"");
}

TEST_F(ModuleLinks, ModuleNamesAreTheLastPartOfThePath) {
  EXPECT_EQ(CommsLink(session.get(), u"C:\\Quillon\\telnet.dll").GetModuleName(), u"telnet.dll");
  EXPECT_EQ(CommsLink(session.get(), u"/opt/quillon/telnet.dll").GetModuleName(), u"telnet.dll");
  EXPECT_EQ(CommsLink(session.get(), u"telnet").GetModuleName(), u"telnet");
}

TEST_F(ModuleLinks, TheEmulationsFilesComeFromItsOwnSection) {
  const std::string file = Home().WriteFile(
      "strat.qlc", "[strat10_Environment]\r\nKeyFile=strat.key\r\nMapFile=\r\n[Session]\r\nKeyFile=not.key\r\n");
  session->Properties().SetFileName(ql::Utf8ToUtf16(file));
  session->Properties().Emulation = u"strat105.dll";
  EXPECT_EQ(session->GetEmulationShortName(), u"strat10");
  session->LoadEmulationFiles();
  const std::u16string userDir = dirs.Directory(TConfigDirs::kUserConfigDir) + u"/";
  const ModuleDefs* defs = session->GetModuleDefs();
  EXPECT_EQ(defs->version, 3u);
  EXPECT_EQ(std::u16string(defs->texts[kModuleDefsKeyFile]), userDir + u"strat.key");
  EXPECT_EQ(std::u16string(defs->texts[kModuleDefsCharMapFile]), userDir + u"default.cmp") << "empty: the default";
  EXPECT_EQ(std::u16string(defs->texts[kModuleDefsHotspotFile]), userDir + u"default.hsp");
  EXPECT_EQ(std::u16string(defs->texts[kModuleDefsSessionFile]), ql::Utf8ToUtf16(file));
  EXPECT_EQ(std::u16string(defs->texts[kModuleDefsGlobalIniFile]), Home().WidePath("quillon.ini"));

  session->Properties().Emulation = u"vt";
  EXPECT_EQ(session->GetEmulationShortName(), u"vt");
}

TEST_F(ModuleLinks, ACatalogueListsTheInstalledModulesWithADescription) {
  Home().WriteFile("modules/telnet.so", "");
  Home().WriteFile("modules/serial.so", "");
  Home().WriteFile("catalogue.ini",
                   "[CommsList]\r\ntelnet=Telnet\r\nserial=\r\nmissing=Not installed\r\nSERIAL2=Serial\r\n");
  ModuleCatalogue catalogue(u"CommsList");
  catalogue.SetDirectory(Home().WidePath("modules"));
  EXPECT_EQ(catalogue.Directory(), Home().WidePath("modules") + u"/");
  catalogue.Load(Home().WidePath("catalogue.ini"));
  ASSERT_EQ(catalogue.Entries().size(), 1u);
  EXPECT_EQ(catalogue.Entries()[0], (ModuleCatalogue::Entry{u"telnet", u"Telnet"}));
  // Session files name modules by their library, "telnet.dll".
  for (const char16_t* name : {u"TELNET", u"telnet.dll", u"Telnet.DLL"})
    EXPECT_EQ(catalogue.GetDescription(name), u"Telnet") << ql::Utf16ToUtf8(name);
  EXPECT_EQ(catalogue.GetDescription(u"telnet.so"), u"");
  EXPECT_EQ(catalogue.GetDescription(u".dll"), u"");
  EXPECT_TRUE(catalogue.ModuleFileExists(u"telnet.dll"));
  EXPECT_TRUE(catalogue.ModuleFileExists(u"serial"));
  EXPECT_FALSE(catalogue.ModuleFileExists(u"missing"));

  // A later load starts afresh; a missing section leaves it empty.
  catalogue.Load(Home().WidePath("nosuchfile.ini"));
  EXPECT_TRUE(catalogue.Entries().empty());
}

}  // namespace
}  // namespace ql::session::test
