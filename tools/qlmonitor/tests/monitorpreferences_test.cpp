// The settings file: where it is, what is read and written, and that a
// trace log reads what the monitor writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "api/monitor.h"
#include "framework/debuglog.h"
#include "framework/inicache.h"
#include "qlmonitor/monitorpreferences.h"
#include "testing/otheruser.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::monitor::test {
namespace {

using ql::testing::TempHome;

class MonitorPreferencesTest : public ql::testing::TempHomeTest {
 protected:
  std::u16string IniPath() {
    return GetMonitorIniPath([this](const std::u16string& text, const std::u16string& caption) {
      boxes_.emplace_back(ql::Utf16ToUtf8(text), ql::Utf16ToUtf8(caption));
    });
  }
  std::string WriteIni(const std::string& section) {
    return Home().WriteFile(".config/Corvane/monitor/monitor.ini", "[DebugLog]\r\n" + section);
  }

  std::vector<std::pair<std::string, std::string>> boxes_;
};

TEST_F(MonitorPreferencesTest, TheFileLiesInAPrivateDirectoryOfTheUsersConfiguration) {
  const std::u16string path = IniPath();
  EXPECT_EQ(ql::Utf16ToUtf8(path), Home().Path(".config/Corvane/monitor/monitor.ini"));
  struct stat status {};
  ASSERT_EQ(stat(Home().Path(".config/Corvane/monitor").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  EXPECT_EQ(IniPath(), path) << "an existing directory is fine";
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MonitorPreferencesTest, ADirectoryThatCannotBeMadeShowsItsBoxAndGivesNoPath) {
  const struct {
    const char* name;
    std::string configHome;
    std::string directory;
    const char* caption;
  } cases[] = {
      {"name too long", Home().Path(std::string(300, 'n')), "Corvane/monitor", "Error creating directory - bad path"},
      {"a file in the way", Home().WriteFile("plainfile", "x"), Home().Path("plainfile/Corvane/monitor"),
       "Error creating directory - no permission"},
  };
  for (const auto& c : cases) {
    Home().SetVariable("XDG_CONFIG_HOME", c.configHome);
    boxes_.clear();
    EXPECT_TRUE(IniPath().empty()) << c.name;
    ASSERT_EQ(boxes_.size(), 1u) << c.name;
    EXPECT_EQ(boxes_[0].first, c.directory) << c.name;
    EXPECT_EQ(boxes_[0].second, c.caption) << c.name;
  }
  MonitorPreferences preferences;
  preferences.verbosity = 7;
  SavePreferences(preferences, u"");
  LoadPreferences(preferences, u"");
  EXPECT_EQ(preferences.verbosity, 7) << "an empty path is neither read nor written";
}

TEST_F(MonitorPreferencesTest, AMissingFileKeepsTheDefaults) {
  MonitorPreferences preferences;
  LoadPreferences(preferences, IniPath());
  EXPECT_EQ(preferences, MonitorPreferences());
  EXPECT_FALSE(preferences.toMonitor);
  EXPECT_EQ(preferences.verbosity, 2);
  EXPECT_FALSE(preferences.tcpTransport) << "TCP only when asked for";
  EXPECT_EQ(preferences.server, u"127.0.0.1");
  EXPECT_EQ(preferences.port, 6666);
  EXPECT_TRUE(preferences.grpAPI && preferences.grpErrors && preferences.grpEvents && preferences.grpUser);
  EXPECT_FALSE(preferences.allGroups || preferences.grpComms || preferences.grpPoll);
}

TEST_F(MonitorPreferencesTest, ValuesReadFromTheFile) {
  const struct {
    const char* section;
    int32_t verbosity;
    uint16_t port;
  } cases[] = {
      {"DbgVerbose=9\r\nDbgPort=7000\r\n", 9, 7000},
      {"DbgVerbose=10\r\n", 2, 6666},
      {"DbgVerbose=-1\r\n", 2, 6666},
      {"DbgVerbose=0\r\nDbgPort=70000\r\n", 0, static_cast<uint16_t>(70000)},
  };
  for (const auto& c : cases) {
    WriteIni(c.section);
    const std::u16string path = IniPath();
    ql::IniCacheReload(path.c_str());
    MonitorPreferences preferences;
    LoadPreferences(preferences, path);
    EXPECT_EQ(preferences.verbosity, c.verbosity) << c.section;
    EXPECT_EQ(preferences.port, c.port) << c.section;
  }
}

TEST_F(MonitorPreferencesTest, WhatIsSavedIsReadBackAndPrivate) {
  MonitorPreferences saved;
  saved.toMonitor = true;
  saved.verbosity = 5;
  saved.tcpTransport = false;
  saved.server = u"127.0.0.2";
  saved.port = kMonitorPort;
  saved.grpComms = true;
  saved.grpAPI = false;
  saved.grpPoll = true;
  const std::u16string path = IniPath();
  SavePreferences(saved, path);
  MonitorPreferences loaded;
  LoadPreferences(loaded, path);
  EXPECT_EQ(loaded, saved);
  const std::string text = TempHome::ReadFile(ql::Utf16ToUtf8(path));
  for (const char* entry : {"DbgToMonitor=1", "DbgVerbose=5", "DbgTransport=0", "DbgServer=127.0.0.2",
                            "DbgPort=51277", "GrpComms=1", "GrpAPI=0", "GrpPoll=1", "AllGroups=0", "GrpIME=0"})
    EXPECT_NE(text.find(entry), std::string::npos) << entry << " in\n" << text;
  struct stat status {};
  ASSERT_EQ(stat(ql::Utf16ToUtf8(path).c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(MonitorPreferencesTest, ATraceLogReadsWhatTheMonitorWrote) {
  MonitorPreferences preferences;
  preferences.verbosity = 6;
  preferences.grpComms = true;
  preferences.grpAPI = false;
  SavePreferences(preferences, IniPath());
  static const TraceGroupName kGroups[] = {{4, u"api"}, {12, u"comms"}, {0, nullptr}};
  TDebugLog log(0, kMonitorHost, kMonitorPort);
  log.DefineGroups(kGroups);
  log.LoadDefaultSettings();
  EXPECT_EQ(log.Verbosity(), 6);
  EXPECT_TRUE(log.IsGroupEnabled(12));
  EXPECT_FALSE(log.IsGroupEnabled(4));
  EXPECT_EQ(log.Monitor().Transport(), 0) << "the user's own socket";
  EXPECT_EQ(log.Monitor().Port(), 6666);
}

// With the settings the monitor writes by default, a trace log with its
// monitor output on never connects to the TCP port, where another user may
// listen.
TEST_F(MonitorPreferencesTest, ByDefaultAListenerOfAnotherUserGetsNoConnection) {
  ql::testing::OtherUserListener listener;
  ASSERT_TRUE(listener.Started());
  MonitorPreferences preferences;
  preferences.toMonitor = true;
  preferences.port = listener.Port();
  SavePreferences(preferences, IniPath());
  TDebugLog log(0, kMonitorHost, kMonitorPort);
  log.LoadDefaultSettings();
  log.Print(1, 4, u"Password: %ls", u"secret");
  log.Monitor().DoEvents();
  EXPECT_EQ(listener.Finish(), (ql::testing::OtherUserListener::Received{0, 0}));
}

}  // namespace
}  // namespace ql::monitor::test
