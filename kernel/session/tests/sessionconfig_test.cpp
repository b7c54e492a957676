// The session's configuration files: loading, saving, saving under another
// name, starting anew, reloading, and hosted mode.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/kernelerrors.h"
#include "platform/messages.h"
#include "runtime/preinitialise.h"
#include "session/session.h"
#include "sessiontest.h"
#include "text/utf16.h"

namespace sessiontest {
namespace {

struct FileEvent {
  uint32_t id;
  std::u16string name;
};

int32_t RecordFileEvent(uint64_t, uint32_t id, uint64_t userData, uint64_t, uint64_t lParam) {
  reinterpret_cast<std::vector<FileEvent>*>(userData)->push_back({id, reinterpret_cast<const char16_t*>(lParam)});
  return 0;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

class SessionConfig : public SessionTest {
 protected:
  void TearDown() override {
    ql::SetPreInitialiseRecord({8, 0});
    SessionTest::TearDown();
  }

  std::u16string UserDir() const { return dirs.Directory(TConfigDirs::kUserConfigDir); }
  std::string UserFile(const std::string& name) const { return ql::Utf16ToUtf8(UserDir()) + "/" + name; }
  void WriteUserFile(const std::string& name, const std::string& content) const {
    std::filesystem::create_directories(ql::Utf16ToUtf8(UserDir()));
    std::ofstream(UserFile(name), std::ios::binary) << content;
  }
  // Starts the session and delivers what the start raised.
  void Start(TSession& s) {
    ASSERT_EQ(s.SessionStart(nullptr), TE_OK);
    ql::PumpMessages(0);
  }
  void ListenToFiles(TSession& s) {
    for (int32_t id : {NEV_CFGFILEOPENED, NEV_CFGFILESAVED}) {
      int32_t handle = 0;
      ASSERT_EQ(s.Events().RegisterEventCallback(id, reinterpret_cast<uint64_t>(&fileEvents), RecordFileEvent, &handle),
                TE_OK);
    }
  }
  std::u16string Text(TSession& s, const char16_t* name) {
    char16_t buffer[512] = {};
    uint64_t size = sizeof buffer;
    EXPECT_EQ(s.PropGetValue(name, kPropWideText, buffer, &size), TE_OK) << ql::Utf16ToUtf8(ql::View(name));
    return buffer;
  }
  int64_t SetText(TSession& s, const char16_t* name, const std::u16string& value) {
    return s.PropSetValue(name, kPropWideText, value.c_str());
  }

  std::vector<FileEvent> fileEvents;
};

// A configuration that others may read is made its owner's alone once a
// password is saved into it; one without a secret keeps its mode.
TEST_F(SessionConfig, AFileThatHoldsAPasswordIsTheOwnersAlone) {
  WriteUserFile("shared.qlc", "[Session]\r\nAutoConnect=0\r\n");
  ASSERT_EQ(chmod(UserFile("shared.qlc").c_str(), 0644), 0);
  Start(*session);
  ASSERT_EQ(session->ConfigLoad(u"shared.qlc"), TE_OK);
  ASSERT_EQ(SetText(*session, u"Description", u"No secret"), TE_OK);
  ASSERT_EQ(session->ConfigSave(), TE_OK);
  struct stat st {};
  ASSERT_EQ(stat(UserFile("shared.qlc").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  ASSERT_EQ(SetText(*session, u"Password", u"secret"), TE_OK);
  ASSERT_EQ(session->ConfigSave(), TE_OK);
  ASSERT_EQ(stat(UserFile("shared.qlc").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Made the owner's again when a save finds it readable by others.
  ASSERT_EQ(chmod(UserFile("shared.qlc").c_str(), 0644), 0);
  ASSERT_EQ(session->ConfigSave(), TE_OK);
  ASSERT_EQ(stat(UserFile("shared.qlc").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SessionConfig, LoadAndSaveThroughTheSessionsSets) {
  WriteUserFile("site.qlc",
                "[Session]\r\nDescription=Site\r\nAutoConnect=0\r\nSessionFile=ignored.qlc\r\n"
                "[Cursor]\r\n[UserDetails]\r\nLoginName=operator\r\n");
  Start(*session);
  ListenToFiles(*session);
  ASSERT_EQ(session->ConfigLoad(u"site.qlc"), TE_OK);
  EXPECT_EQ(session->ConfigFile(), UserDir() + u"/site.qlc");
  EXPECT_EQ(session->Properties().SessionFile, UserDir() + u"/site.qlc") << "run-time only: not read from the file";
  EXPECT_EQ(session->Properties().Description, u"Site");
  EXPECT_FALSE(session->Properties().AutoConnect);
  EXPECT_EQ(session->UserDetails().LoginName, u"operator");
  EXPECT_TRUE(Traced(u"ConfigLoad(FileName=site.qlc)"));
  EXPECT_TRUE(Traced(u"ConfigLoad() returned 0"));

  ASSERT_EQ(SetText(*session, u"Description", u"Changed"), TE_OK);
  ASSERT_EQ(SetText(*session, u"MacroSeq", u"\x1bP"), TE_OK);
  ASSERT_EQ(SetText(*session, u"Password", u"secret"), TE_OK);
  session->Properties().ConfigModified = true;
  ASSERT_EQ(session->ConfigSave(), TE_OK);
  EXPECT_FALSE(session->Properties().ConfigModified);
  const std::string saved = Home().ReadFile(UserFile("site.qlc"));
  EXPECT_NE(saved.find("Description=Changed"), std::string::npos);
  EXPECT_NE(saved.find("MacroSeq=\\x1bP\r\n"), std::string::npos) << "escaped: five characters";
  EXPECT_EQ(saved.find("secret"), std::string::npos) << "never in clear text";
  EXPECT_EQ(saved.find("ConfigModified"), std::string::npos) << "run-time only";

  auto reloaded = MakeSession();
  Start(*reloaded);
  ASSERT_EQ(reloaded->ConfigLoad(u"site.qlc"), TE_OK);
  EXPECT_EQ(reloaded->Properties().MacroSeq, u"\x1bP");
  EXPECT_EQ(reloaded->UserDetails().Password, u"secret");

  ql::PumpMessages(0);
  ASSERT_EQ(fileEvents.size(), 2u);
  EXPECT_EQ(fileEvents[0].id, static_cast<uint32_t>(NEV_CFGFILEOPENED));
  EXPECT_EQ(fileEvents[0].name, UserDir() + u"/site.qlc");
  EXPECT_EQ(fileEvents[1].id, static_cast<uint32_t>(NEV_CFGFILESAVED));
}

TEST_F(SessionConfig, AMissingFileLoadsNothingAndStillBecomesCurrent) {
  Start(*session);
  session->Properties().Description = u"kept";
  ListenToFiles(*session);
  ASSERT_EQ(session->ConfigLoad(u"absent.qlc"), TE_OK);
  EXPECT_EQ(session->Properties().Description, u"kept");
  EXPECT_EQ(session->ConfigFile(), UserDir() + u"/absent.qlc");
  EXPECT_EQ(session->Properties().FileTransferDir, Home().WidePath("Documents/FileTransfer"))
      << "the documents macro expanded";
  ql::PumpMessages(0);
  ASSERT_EQ(fileEvents.size(), 1u);
  EXPECT_EQ(fileEvents[0].name, UserDir() + u"/absent.qlc");
}

TEST_F(SessionConfig, NewConfigurationHasNoFileToSaveTo) {
  WriteUserFile("default.qlc", "[Session]\r\nDescription=Default\r\n");
  Start(*session);
  ASSERT_EQ(session->ConfigLoad(u"other.qlc"), TE_OK);
  ASSERT_EQ(session->ConfigNew(), TE_OK);
  EXPECT_EQ(session->Properties().Description, u"Default");
  EXPECT_TRUE(session->ConfigFile().empty());
  EXPECT_EQ(session->ConfigSave(), TE_NOFILENAME);
  EXPECT_FALSE(std::filesystem::exists(UserFile("other.qlc")));
  EXPECT_NE(Home().ReadFile(Home().Path("quillon.ini")).find("[Preferences]"), std::string::npos)
      << "the global settings are written all the same";
}

TEST_F(SessionConfig, OnlyARunningSessionLoadsAndSaves) {
  EXPECT_EQ(session->ConfigLoad(u"x.qlc"), TE_SESSION_NOT_RUNNING);
  EXPECT_EQ(session->ConfigSaveAs(u"x.qlc"), TE_SESSION_NOT_RUNNING);
  EXPECT_EQ(session->ConfigReload(), TE_SESSION_NOT_RUNNING);
  EXPECT_FALSE(std::filesystem::exists(Home().Path("quillon.ini")));
  EXPECT_EQ(session->ConfigSave(), TE_SESSION_NOT_RUNNING);
  EXPECT_TRUE(std::filesystem::exists(Home().Path("quillon.ini"))) << "written before the state is tested";
  EXPECT_FALSE(std::filesystem::exists(UserFile("default.qlc")));
}

TEST_F(SessionConfig, SaveFailuresAreReportedAndPosted) {
  Start(*session);
  EXPECT_EQ(session->ConfigSaveAs(Home().WidePath("missing/dir/x.qlc").c_str()), TE_INVALID_PATH);
  EXPECT_TRUE(Traced(u"Error/warning: Level=2, ErrorId=400, StrParam=\"" + Home().WidePath("missing/dir/x.qlc") +
                     u"\", IntParam=0"));
  EXPECT_TRUE(Traced(u"ConfigSaveAs() returned 400 : NewFile=" + Home().WidePath("missing/dir/x.qlc")));

  std::filesystem::create_directories(Home().Path("locked"));
  chmod(Home().Path("locked").c_str(), 0500);
  if (geteuid() != 0) {
    EXPECT_EQ(session->ConfigSaveAs(Home().WidePath("locked/x.qlc").c_str()), TE_NO_PERMISSION);
  }
  chmod(Home().Path("locked").c_str(), 0700);
}

TEST_F(SessionConfig, SaveAsLeavesTheOldFileAsItWas) {
  WriteUserFile("a.qlc", "[Session]\r\nDescription=A\r\n");
  Start(*session);
  ASSERT_EQ(session->ConfigLoad(u"a.qlc"), TE_OK);
  ASSERT_EQ(SetText(*session, u"Description", u"B"), TE_OK);
  ASSERT_EQ(session->ConfigSaveAs(u"b.qlc"), TE_OK);
  EXPECT_EQ(Home().ReadFile(UserFile("a.qlc")), "[Session]\r\nDescription=A\r\n");
  EXPECT_NE(Home().ReadFile(UserFile("b.qlc")).find("Description=B"), std::string::npos);
  EXPECT_EQ(session->ConfigFile(), UserDir() + u"/b.qlc");
  EXPECT_EQ(ModeOf(UserFile("b.qlc")), 0600u) << "a new file is the user's alone";
  EXPECT_TRUE(Traced(u"ConfigSaveAs(CurrFile=" + UserDir() + u"/a.qlc,NewFile=b.qlc)"));
}

TEST_F(SessionConfig, BackupKeepsThePreviousContents) {
  WriteUserFile("a.qlc", "[Session]\r\nDescription=First\r\n");
  Start(*session);
  ASSERT_EQ(session->ConfigLoad(u"a.qlc"), TE_OK);
  bool on = true;
  ASSERT_EQ(session->PropSetValue(u"CreateBak", kPropBoolean, &on), TE_OK);
  ASSERT_EQ(SetText(*session, u"Description", u"Second"), TE_OK);
  ASSERT_EQ(session->ConfigSave(), TE_OK);
  EXPECT_EQ(Home().ReadFile(UserFile("a.bak")), "[Session]\r\nDescription=First\r\n");
  EXPECT_NE(Home().ReadFile(UserFile("a.qlc")).find("Description=Second"), std::string::npos);
}

TEST_F(SessionConfig, WritingSessionFileLoadsItWhileRunning) {
  WriteUserFile("default.qlc", "[Session]\r\nDescription=Default\r\n");
  WriteUserFile("next.qlc", "[Session]\r\nDescription=Next\r\n");
  ASSERT_EQ(SetText(*session, u"SessionFile", u"next.qlc"), TE_OK);
  EXPECT_EQ(session->ConfigFile(), UserDir() + u"/next.qlc") << "not running: only the name";
  EXPECT_EQ(session->Properties().Description, u"Quillon4");

  Start(*session);
  EXPECT_EQ(session->Properties().Description, u"Next") << "the start loads the file named";
  ASSERT_EQ(SetText(*session, u"SessionFile", u"  "), TE_OK);
  EXPECT_EQ(session->ConfigFile(), UserDir() + u"/default.qlc") << "blank: the default configuration";
  EXPECT_EQ(session->Properties().Description, u"Default");
  EXPECT_EQ(session->Properties().SessionFile, u"  ") << "kept as written";
}

TEST_F(SessionConfig, ReloadEndsWithTheDefaultConfiguration) {
  WriteUserFile("default.qlc", "[Session]\r\nDescription=Default\r\n");
  WriteUserFile("other.qlc", "[Session]\r\nDescription=Other\r\nStatusBarText=other\r\n");
  Start(*session);
  ASSERT_EQ(session->ConfigLoad(u"other.qlc"), TE_OK);
  int32_t handle = 0;
  std::vector<FileEvent> messages;
  ASSERT_EQ(session->Events().RegisterEventCallback(NEV_APPMSG, reinterpret_cast<uint64_t>(&messages),
                                                    [](uint64_t, uint32_t, uint64_t user, uint64_t wParam, uint64_t) {
                                                      reinterpret_cast<std::vector<FileEvent>*>(user)->push_back(
                                                          {static_cast<uint32_t>(wParam), u""});
                                                      return 0;
                                                    },
                                                    &handle),
            TE_OK);
  ASSERT_EQ(session->ConfigReload(), TE_OK);
  EXPECT_EQ(session->ConfigFile(), UserDir() + u"/default.qlc");
  EXPECT_EQ(session->Properties().Description, u"Default");
  EXPECT_TRUE(session->Properties().StatusBarText.empty()) << "the defaults came back first";
  ql::PumpMessages(0);
  bool reloaded = false;
  for (const FileEvent& m : messages) reloaded |= m.id == 49;
  EXPECT_TRUE(reloaded);
}

TEST_F(SessionConfig, HostedSessionsKeepProfilesNamedAfterTheFile) {
  ql::SetPreInitialiseRecord({8, kHostFlagHosted});
  auto hosted = MakeSession();
  EXPECT_EQ(hosted->ConfigFile(), u"default.qlc");
  Start(*hosted);
  ListenToFiles(*hosted);
  ASSERT_EQ(hosted->ConfigLoad(u"C:\\dir\\site.cfg"), TE_OK);
  EXPECT_EQ(hosted->ConfigFile(), u"site.qlc");
  ASSERT_EQ(SetText(*hosted, u"Description", u"Hosted"), TE_OK);
  ASSERT_EQ(SetText(*hosted, u"LoginName", u"host user"), TE_OK);
  bool on = true;
  ASSERT_EQ(hosted->PropSetValue(u"CreateBak", kPropBoolean, &on), TE_OK);
  ASSERT_EQ(hosted->ConfigSave(), TE_OK);
  EXPECT_FALSE(std::filesystem::exists(UserFile("site.qlc"))) << "no file: a registry profile";
  EXPECT_FALSE(std::filesystem::exists("site.qlc"));
  EXPECT_FALSE(std::filesystem::exists("site.bak"));
  ql::PumpMessages(0);
  ASSERT_EQ(fileEvents.size(), 2u);
  EXPECT_EQ(fileEvents[0].name, u"site");
  EXPECT_EQ(fileEvents[1].name, u"site");

  auto again = MakeSession();
  Start(*again);
  ASSERT_EQ(again->ConfigLoad(u"/elsewhere/site.qlc"), TE_OK);
  EXPECT_EQ(again->Properties().Description, u"Hosted");
  EXPECT_EQ(again->UserDetails().LoginName, u"host user");
}

}  // namespace
}  // namespace sessiontest
