// The global settings: their definitions and defaults, a session's copy as
// it is loaded from and saved to the global INI file, and where that file is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "framework/paths.h"
#include "session/globalproperties.h"
#include "session/globalsettingsfile.h"
#include "session/session.h"
#include "sessiontest.h"
#include "text/utf16.h"

namespace ql::session::test {
namespace {

TEST(GlobalProperties, DefinitionsAndDefaults) {
  TGlobalProperties global(nullptr, nullptr);
  EXPECT_EQ(global.Name(), u"GlobalProperties");
  EXPECT_EQ(global.InterfaceLanguage, u"enu");
  EXPECT_EQ(global.ScriptEditor, u"notepad");
  EXPECT_EQ(global.SaveOnRun, 1);
  EXPECT_EQ(global.DfltConfig, u"default.qlc");
  EXPECT_EQ(global.LanguageFilesDir, u"%ProgramFiles%\\lang");
  EXPECT_TRUE(global.UsePublicScripts);
  EXPECT_EQ(global.LineDrawOverride(u"bottomtee"), u"0xffcc");
  EXPECT_EQ(global.LineDrawOverride(u"ScriptEditor"), u"") << "not an override";

  ASSERT_EQ(global.GroupCount(), 9);
  EXPECT_EQ(global.SectionOf(TGlobalProperties::kGroupNotSaved), u"NotSaved");
  ASSERT_EQ(global.DialogGroups().size(), 22u);
  EXPECT_EQ(ql::View(global.DialogGroups()[15].name), u"Global Preferences") << "listed twice";

  struct Case {
    const char16_t* name;
    int32_t kind;
    int32_t id;
    int32_t group;
    uint32_t store;
    uint32_t metadata;
    const char16_t* typeName;
  };
  constexpr uint32_t runTime = kPropStoreNotLoaded | kPropStoreNotSaved;
  const Case cases[] = {
      {u"Dummy16", kPropWideText, 315, TGlobalProperties::kGroupUserDetails, runTime,
       kPropMetaHidden | kPropMetaNotListed, u"string"},
      {u"DfltLanguage", kPropWideText, 316, 0, kPropStoreNotSaved, kPropMetaHidden, u"string"},
      {u"InterfaceLanguage", kPropWideText, 317, 0, 0, 0, u"stringset"},
      {u"DfltConfig", kPropWideText, 323, 0, kPropStoreNotSaved, kPropMetaHidden, u"string"},
      {u"IniFile", kPropWideText, 329, TGlobalProperties::kGroupNotSaved, runTime,
       kPropMetaHidden | kPropMetaReadOnly, u"filepath"},
      {u"CreateBak", kPropBoolean, 330, 0, 0, 0, u"bool"},
      {u"SaveOnRun", kPropEnumeration, 341, 0, 0, 0, u"set"},
      {u"BottomTee", kPropWideText, 352, 0, 0, kPropMetaHidden, u"string"},
  };
  for (const Case& c : cases) {
    const TPropertyDef* definition = global.FindProperty(c.name);
    ASSERT_NE(definition, nullptr) << ql::Utf16ToUtf8(c.name);
    EXPECT_EQ(definition->kind, c.kind) << ql::Utf16ToUtf8(c.name);
    EXPECT_EQ(definition->id, c.id) << ql::Utf16ToUtf8(c.name);
    EXPECT_EQ(definition->group, c.group) << ql::Utf16ToUtf8(c.name);
    EXPECT_EQ(definition->storeFlags, c.store) << ql::Utf16ToUtf8(c.name);
    EXPECT_EQ(definition->metadataFlags, c.metadata) << ql::Utf16ToUtf8(c.name);
    EXPECT_EQ(ql::View(definition->typeName), c.typeName) << ql::Utf16ToUtf8(c.name);
  }
}

class GlobalConfig : public SessionTest {
 protected:
  std::u16string Dir(size_t index) const { return dirs.Directory(index); }
  std::string Ini() const { return Home().ReadFile(Home().Path("quillon.ini")); }
};

TEST_F(GlobalConfig, SessionCopyTakesTheDirectoriesAndExpandsThePaths) {
  const TGlobalPropertiesCfg& global = session->GlobalConfig();
  EXPECT_EQ(global.ProgramDir, Dir(TConfigDirs::kProgramsDir));
  EXPECT_EQ(global.UserConfigDir, Dir(TConfigDirs::kUserConfigDir));
  EXPECT_EQ(global.IniFile, Home().WidePath("quillon.ini"));
  EXPECT_EQ(global.LanguageFilesDir, AddTrailingSlash(Dir(TConfigDirs::kProgramsDir)) + u"lang")
      << "no INI file: the default, expanded";
  EXPECT_EQ(global.ScriptsPrivateDir, Dir(TConfigDirs::kUserConfigDir) + u"/scripts");
  EXPECT_EQ(global.ScriptsPublicDir, Dir(TConfigDirs::kGlobalConfigDir) + u"/scripts");
  EXPECT_EQ(global.HelpFile, AddTrailingSlash(Dir(TConfigDirs::kProgramsDir)) + u"Quillon4.chm");
  EXPECT_EQ(global.SshKeysDir, Dir(TConfigDirs::kUserConfigDir) + u"/sshkeys");
  EXPECT_EQ(session->ConfigFile(), Dir(TConfigDirs::kUserConfigDir) + u"/default.qlc");
}

TEST_F(GlobalConfig, SavedWithPortablePathsAndWithoutRunTimeSettings) {
  TGlobalPropertiesCfg& global = session->GlobalConfig();
  global.ScriptsPublicDir = Dir(TConfigDirs::kGlobalConfigDir) + u"/shared/scripts";
  global.ScriptsIncludeDirs = u"/opt/include";
  global.InterfaceLanguage = u"fra";
  ASSERT_EQ(session->SaveGlobalConfig(Home().WidePath("quillon.ini")), TE_OK);
  EXPECT_EQ(global.ScriptsPublicDir, Dir(TConfigDirs::kGlobalConfigDir) + u"/shared/scripts")
      << "full paths again after the save";

  const std::string ini = Ini();
  EXPECT_NE(ini.find("ScriptsPublicDir=%GlobalConfigDir%/shared/scripts\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("ScriptsPrivateDir=%UserConfigDir%/scripts\r\n"), std::string::npos);
  EXPECT_NE(ini.find("InterfaceLanguage=fra\r\n"), std::string::npos);
  for (const char* absent : {"ProgramDir", "GlobalConfigDir=", "UserConfigDir=", "IniFile", "Dummy", "DfltConfig",
                             "DfltLanguage", "DfltEmulation", "[NotSaved]"})
    EXPECT_EQ(ini.find(absent), std::string::npos) << absent;

  std::string edited = ini;
  const size_t editor = edited.find("ScriptEditor=notepad\r\n");
  ASSERT_NE(editor, std::string::npos);
  edited.replace(editor, 22, "ScriptEditor=\r\n");
  Home().WriteFile("quillon.ini", edited + "[NotSaved]\r\nProgramDir=/elsewhere\r\n");
  IniCacheReload(Home().WidePath("quillon.ini").c_str());
  auto next = MakeSession();
  EXPECT_EQ(next->GlobalConfig().ScriptsPublicDir, Dir(TConfigDirs::kGlobalConfigDir) + u"/shared/scripts");
  EXPECT_EQ(next->GlobalConfig().ScriptsIncludeDirs, u"/opt/include");
  EXPECT_EQ(next->GlobalConfig().InterfaceLanguage, u"fra");
  EXPECT_EQ(next->GlobalConfig().ProgramDir, Dir(TConfigDirs::kProgramsDir)) << "never loaded";
  EXPECT_EQ(next->GlobalConfig().ScriptEditor, u"notepad.exe") << "empty: the editor by default";
}

TEST_F(GlobalConfig, DefaultsOfTheSessionComeFromTheGlobalSettings) {
  Home().WriteFile("quillon.ini",
                   "[Preferences]\r\nDfltConfig=start.qlc\r\nDfltEmulation=termvt.dll\r\nDfltCommunications=ssh.dll\r\n"
                   "Horizontal=0x2500\r\n");
  // Read already, by the session of the fixture.
  IniCacheReload(Home().WidePath("quillon.ini").c_str());
  auto configured = MakeSession();
  EXPECT_EQ(configured->ConfigFile(), Dir(TConfigDirs::kUserConfigDir) + u"/start.qlc");
  EXPECT_EQ(configured->Properties().Emulation, u"termvt.dll");
  EXPECT_EQ(configured->Properties().Communications, u"ssh.dll");
  EXPECT_EQ(configured->Properties().FileTransfer, u"");
  EXPECT_EQ(configured->Display().MapLineDrawChar(0xE2EA), 0x2500) << "the display takes the overrides";
  EXPECT_EQ(session->Properties().Emulation, u"") << "no default emulation in the global settings";
}

TEST_F(GlobalConfig, TextOperationsStoreThePathsAsWritten) {
  std::u16string list = u"ScriptsPublicDir=%UserConfigDir%mine";
  list += u'\0';
  ASSERT_EQ(session->PropSetStrings(0, list), TE_OK);
  EXPECT_EQ(session->GlobalConfig().ScriptsPublicDir, u"%UserConfigDir%mine") << "expanded at the next load only";

  uint64_t needed = 0;
  session->PropGetStrings(0, nullptr, 0, &needed);
  std::u16string strings(needed, u'\0');
  ASSERT_EQ(session->PropGetStrings(0, strings.data(), needed, &needed), TE_OK);
  EXPECT_EQ(strings.find(u"Dummy"), std::u16string::npos) << "placeholders are not exchanged";
  EXPECT_NE(strings.find(u"ScriptsPublicDir=%UserConfigDir%mine"), std::u16string::npos);
}

TEST_F(GlobalConfig, ScriptFilesAreFoundPrivateDirectoryFirst) {
  TGlobalPropertiesCfg& global = session->GlobalConfig();
  global.ScriptsPrivateDir.clear();
  global.ScriptsPublicDir.clear();
  global.ScriptsIncludeDirs.clear();
  EXPECT_EQ(session->BuildScriptIncludePath("run.bas"), "");
  global.ScriptsPrivateDir = Home().WidePath("private");
  global.ScriptsPublicDir = Home().WidePath("public");
  global.ScriptsIncludeDirs = u"/inc";
  EXPECT_EQ(session->BuildScriptIncludePath("/work/run.bas"),
            "/work/;" + Home().Path("private") + ";" + Home().Path("public") + ";/inc;");

  Home().WriteFile("public/both.bas", "");
  Home().WriteFile("private/both.bas", "");
  Home().WriteFile("public/only.bas", "");
  struct Case {
    std::string name;
    std::string expected;
    bool found;
  };
  const Case cases[] = {
      {"both.bas", Home().Path("private/both.bas"), true},
      {"only.bas", Home().Path("public/only.bas"), true},
      {"none.bas", "none.bas", false},
      {"/abs/both.bas", "/abs/both.bas", false},
  };
  for (const Case& c : cases) {
    bool found = !c.found;
    EXPECT_EQ(session->ResolveScriptFile(c.name, found), c.expected) << c.name;
    EXPECT_EQ(found, c.found) << c.name;
  }
}

// The installation's data directory is never written: the settings go to
// the user configuration directory, which is read once it has them.
TEST_F(GlobalConfig, SettingsOfTheInstallationAreWrittenToTheUser) {
  Home().SetVariable("QUILLON_COMMON_DIR", Home().Path("install"));
  TConfigDirs installed;
  installed.SetProductFolder(u"Quillon4");
  installed.Load();
  const std::u16string main = Home().WidePath("install/Corvane/Quillon4/quillon.ini");
  ASSERT_EQ(installed.IniPath(), main);
  const std::u16string own = installed.Directory(TConfigDirs::kUserConfigDir) + u"/quillon.ini";
  ql::GlobalSettingsFiles files = ql::LocateGlobalSettings(installed);
  EXPECT_EQ(files.read, main);
  EXPECT_EQ(files.write, own);

  std::filesystem::create_directories(ql::Utf16ToUtf8(installed.Directory(TConfigDirs::kUserConfigDir)));
  std::ofstream(ql::Utf16ToUtf8(own), std::ios::binary) << "[Preferences]\r\n";
  files = ql::LocateGlobalSettings(installed);
  EXPECT_EQ(files.read, own);
  EXPECT_EQ(files.write, own);

  installed.SetIniPath(Home().WidePath("host.ini"));
  files = ql::LocateGlobalSettings(installed);
  EXPECT_EQ(files.read, Home().WidePath("host.ini")) << "a host's own file serves both";
  EXPECT_EQ(files.write, Home().WidePath("host.ini"));
}

}  // namespace
}  // namespace ql::session::test
