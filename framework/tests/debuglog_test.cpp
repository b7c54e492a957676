/*
 * Checks the debug log from its settings to its outputs. A line passes the output switches, the
 * verbosity and the group filter, and then reaches the listeners and whichever of the file,
 * debugger and monitor outputs is on. The fixture gives each test a temporary home and a listener
 * that collects the emitted lines, so most filtering and layout checks need not read a file.
 * Settings come from small INI files written by the tests; the file and monitor tests compare what
 * arrived at the far end.
 */
#include "framework/debuglog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "api/monitor.h"
#include "framework/critseclock.h"
#include "framework/monitorprotocol.h"
#include "platform/loader.h"
#include "testing/fakemonitor.h"
#include "testing/otheruser.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::framework::test {

namespace {

// Owns copies of the strings, because the listener is handed bare pointers and the tests look at
// the lines after the call has returned.
struct Line {
  DWORD milliseconds;
  WORD level;
  std::u16string log;
  std::u16string group;
  std::u16string text;
};

// Carries no state of its own: the context pointer names the vector to fill, so the same function
// can be registered several times with different vectors.
void RecordLine(DWORD milliseconds, WORD level, const char16_t* log, const char16_t* group, const char16_t* text,
                void* context) {
  static_cast<std::vector<Line>*>(context)->push_back(Line{milliseconds, level, log, group, text});
}

// The kernel's group table.
const TraceGroupName kKernelGroups[] = {
    {0, u"size"},   {1, u"font"},   {2, u"keybd"},  {3, u"props"}, {4, u"api"},   {5, u"window"},
    {6, u"errors"}, {7, u"events"}, {9, u"user"},   {11, u"debug"}, {12, u"comms"}, {13, u"poll"},
    {14, u"emul"},  {15, u"hllapi"}, {16, u"printer"}, {17, u"crit"}, {0, nullptr},
};

// A fixed count makes the time stamp predictable: 65123 ms is written as "65.123" in the file.
DWORD FixedTick() { return 65123; }

class DebugLogTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    // The base must run first, since the temporary home is used by everything that follows.
    TempHomeTest::SetUp();
    log_.SetName(u"global");
    // The table ends at the entry with a null name. It has no entry for 8 and 10, so lines of
    // group 10 show the number instead of a name.
    log_.DefineGroups(kKernelGroups);
    log_.AddListener(RecordLine, &lines_);
  }

  // Loads the settings from a new INI file with the section's lines.
  void Load(const std::string& sectionLines) {
    // A new file for each call means that a key left out is really absent and not left over from
    // the call before. The counter is raised first, so the first file is settings1.ini, which one
    // test opens by that name.
    const std::string name = "settings" + std::to_string(++files_) + ".ini";
    Home().WriteFile(name, "[DebugLog]\r\n" + sectionLines);
    log_.LoadSettings(Home().WidePath(name).c_str(), u"DebugLog");
  }

  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> texts;
    for (const Line& line : lines_) texts.push_back(line.text);
    return texts;
  }

  // The file name with no configured base: nothing stands before the underscore and the process
  // id.
  std::string LogFilePath() const {
    return Home().Path(".local/state/quillon/_" + std::to_string(GetCurrentProcessId()) + ".log");
  }

  TDebugLog log_{0, kMonitorHost, kMonitorPort};
  std::vector<Line> lines_;
  int files_ = 0;
};

// The listener stays empty too: it is called for emitted lines, and with no output on there are
// none.
TEST_F(DebugLogTest, WithEveryOutputOffNothingIsEmitted) {
  EXPECT_FALSE(log_.IsEnabled(1, 4));
  log_.Print(1, 4, u"%d", 1);
  log_.Write(1, 4, u"text");
  log_.PrintText(1, 4, u"text");
  const uint8_t bytes[4] = {};
  log_.DumpBytes(1, 4, bytes, sizeof bytes);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(DebugLogTest, DisabledLinesAreNeitherFormattedNorDumped) {
  // An output has to be on here, so that it is the level that stops these lines: 3 is above the
  // default verbosity of 2.
  log_.SetToFile(true);
  // Formatting would read past the end of this array; the sanitizer build
  // stops at once.
  const char16_t unterminated[4] = {u'a', u'b', u'c', u'd'};
  log_.Print(3, 4, u"%s", unterminated);
  // Dumping would run far past the buffer.
  const uint8_t bytes[16] = {};
  log_.DumpBytes(3, 4, bytes, size_t{1} << 40);
  log_.DumpWide(3, 4, u"x", size_t{1} << 40);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(DebugLogTest, VerbosityTwoPassesLevelsOneAndTwo) {
  log_.SetToFile(true);
  for (WORD level = 1; level <= 3; ++level) log_.Print(level, 4, u"level %d", level);
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"level 1", u"level 2"}));
  EXPECT_EQ(lines_[1].level, 2);
  EXPECT_EQ(lines_[1].log, u"global");
  EXPECT_EQ(lines_[1].group, u"api");

  Load("DbgToFile=1\r\nDbgVerbose=9\r\n");
  log_.Print(9, 4, u"detail");
  EXPECT_EQ(lines_.back().text, u"detail");
}

TEST_F(DebugLogTest, GroupKeysAreReadOnlyWithoutAllGroupsAndIgnoreCase) {
  // With AllGroups=0 a named group needs a key of its own, so "api" (4) is off because it has
  // none. The case of a key does not matter, as grpCOMMS shows.
  Load("DbgToFile=1\r\nAllGroups=0\r\nGrpErrors=1\r\nGrpEmulation=1\r\ngrpCOMMS=1\r\n");
  for (const int group : {6, 14, 12, 4, 10, 99}) log_.Print(1, group, u"group %d", group);
  std::vector<std::u16string> groups;
  for (const Line& line : lines_) groups.push_back(line.group);
  // "emul" answers only to its own name; the nameless group 10 and a group
  // beyond the table stay on, named by their numbers.
  EXPECT_EQ(groups, (std::vector<std::u16string>{u"errors", u"comms", u"10", u"99"}));
  EXPECT_FALSE(log_.IsGroupEnabled(14));
  EXPECT_TRUE(log_.IsGroupEnabled(-1));

  lines_.clear();
  // With AllGroups=1 the group keys are not looked at, so GrpApi=0 does not silence "api".
  Load("DbgToFile=1\r\nAllGroups=1\r\nGrpApi=0\r\n");
  log_.Print(1, 4, u"api again");
  log_.Print(1, 14, u"emul again");
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"api again", u"emul again"}));
}

TEST_F(DebugLogTest, DepthIndentsByTwoSpacesUpToForty) {
  log_.SetToFile(true);
  // Depth 25 would mean 50 blanks and is cut to 40. The cut applies to the blanks and not to the
  // depth itself, so going back by 22 leaves 3, which is 6 blanks. Write ignores the depth.
  log_.Indent(25);
  log_.Print(1, 4, u"deep");
  log_.PrintText(1, 4, u"text");
  log_.Write(1, 4, u"as is");
  log_.Indent(-22);
  EXPECT_EQ(log_.Depth(), 3);
  log_.Print(1, 4, u"three");
  // The depth stops at 0: 3 - 5 does not become negative, and the next line has no indent.
  log_.Indent(-5);
  EXPECT_EQ(log_.Depth(), 0);
  log_.Print(1, 4, u"flat");
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{std::u16string(40, u' ') + u"deep",
                                                  std::u16string(40, u' ') + u"text", u"as is", u"      three",
                                                  u"flat"}));
}

TEST_F(DebugLogTest, FormattedLineIsCutTo1999Characters) {
  log_.SetToFile(true);
  log_.Indent(2);
  const std::u16string longText(3000, u'x');
  log_.Print(1, 4, u"%s", longText);
  ASSERT_EQ(lines_.size(), 1u);
  // The limit covers the indent as well: 4 blanks and 1995 letters make 1999.
  EXPECT_EQ(lines_[0].text, u"    " + std::u16string(1995, u'x'));
}

TEST_F(DebugLogTest, LinesGoToTheLogFileInTheDefaultDirectory) {
  log_.SetTickSource(FixedTick);
  // The value is wider than 32 bits, and the file shows its low half as eight hex digits:
  // 0000002a.
  log_.SetModuleInstance(reinterpret_cast<HINSTANCE>(0x10000002A));
  Load("DbgToFile=1\r\n");
  const std::string path = LogFilePath();
  EXPECT_EQ(log_.FileName(), ql::Utf8ToUtf16(path));
  // Lines are numbered from 0, so these seven take 0 to 6 and the next one is number 7.
  for (int i = 0; i < 7; ++i) log_.Write(1, 6, u"earlier");
  log_.Print(2, 4, u"%s %d%%", u"text", 50);
  // The file holds one byte for a character: the accented letter becomes E9. The euro sign below
  // has no such form, but its line is still written and still takes a number.
  log_.Print(1, 10, u"caf\u00e9");
  log_.Print(1, 14, u"euro \u20ac");

  const std::string pid = std::to_string(GetCurrentProcessId());
  const std::string content = ql::testing::TempHome::ReadFile(path);
  const std::string expected = "65.123 " + pid + " 0000002a 7 :      api  glob : text 50%\r\n";
  // The line end put in front makes sure that the match starts at the beginning of a line. The log
  // name "global" is cut to four letters.
  EXPECT_NE(content.find("\r\n" + expected), std::string::npos) << content;
  EXPECT_NE(content.find("65.123 " + pid + " 0000002a 8 :       10  glob : caf\xe9\r\n"), std::string::npos);
  // A text without a narrow form is written empty.
  EXPECT_NE(content.find(" 0000002a 9 :     emul  glob : \r\n"), std::string::npos);
  const std::string first = "65.123 " + pid + " 0000002a 0 :   errors  glob : earlier\r\n";
  // The first line stands at offset 0, so the file has no header or byte order mark.
  EXPECT_EQ(content.substr(0, first.size()), first);

  struct stat file {};
  ASSERT_EQ(stat(path.c_str(), &file), 0);
  // A trace can hold private text, so only the owner may read the file or enter its directory.
  EXPECT_EQ(file.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(Home().Path(".local/state/quillon").c_str(), &file), 0);
  EXPECT_EQ(file.st_mode & 0777, 0700u);
  EXPECT_FALSE(std::filesystem::exists("_" + pid + ".log"));
}

TEST_F(DebugLogTest, FileNameIsMadeOnceFromTheConfiguredBase) {
  const std::string pid = std::to_string(GetCurrentProcessId());
  Load("DbgToFile=1\r\nDbgFileName=" + Home().Path("logs/trace") + "\r\n");
  EXPECT_EQ(log_.FileName(), ql::Utf8ToUtf16(Home().Path("logs/trace_" + pid + ".log")));
  // Reading settings without the key keeps the base, not the name made of it.
  Load("DbgToFile=1\r\n");
  // If the finished name were kept as the base, the second load would append the process id and
  // the extension once more.
  EXPECT_EQ(log_.FileName(), ql::Utf8ToUtf16(Home().Path("logs/trace_" + pid + ".log")));
  // A base that is not an absolute path is placed in the default state directory, not in the
  // working directory.
  Load("DbgFileName=relative\r\n");
  EXPECT_EQ(log_.FileName(), ql::Utf8ToUtf16(Home().Path(".local/state/quillon/relative_" + pid + ".log")));
  // The longest name that fits its buffer (the terminator takes the last
  // unit), then one unit more: no file rather than a cut name. The name ends
  // with the process id, whose digits vary from run to run.
  const std::string suffix = "_" + pid + ".log";
  // The slash, the letters and the suffix add up to kFileNameUnits - 1 units, which leaves one for
  // the terminator. The extra letter in the next load uses up that last unit.
  const std::string longest = "/" + std::string(TDebugLog::kFileNameUnits - 2 - suffix.size(), 'n');
  Load("DbgFileName=" + longest + "\r\n");
  EXPECT_EQ(log_.FileName(), ql::Utf8ToUtf16(longest + suffix));
  Load("DbgFileName=" + longest + "n\r\n");
  EXPECT_EQ(log_.FileName(), u"");
}

// In a directory anyone may write, the log's name as another user's link
// or as another user's file gets no line: the link's target keeps what it
// held, and the other user reads nothing of the trace.
TEST_F(DebugLogTest, NoLineGoesThroughAnotherUsersLinkOrIntoTheirFile) {
  ql::testing::OtherUser other;
  if (!other.Available()) GTEST_SKIP() << "needs root and the user nobody to plant a link as another user";
  const std::string pid = std::to_string(GetCurrentProcessId());
  const std::string victim = Home().WriteFile("victim", "kept");
  // The planted name has to equal the one the log will build from its base, the process id and the
  // extension; otherwise the log would make a different file and the test would show nothing.
  ASSERT_TRUE(other.PlantLink("trace_" + pid + ".log", victim));
  Load("DbgToFile=1\r\nDbgFileName=" + other.Path("trace") + "\r\n");
  log_.Write(1, 4, u"secret");
  EXPECT_EQ(ql::testing::TempHome::ReadFile(victim), "kept");

  // The second case has no link: the file is a plain one at the expected name, but it belongs to
  // the other user. It has to stay empty.
  ASSERT_TRUE(other.PlantFile("theirs_" + pid + ".log", ""));
  Load("DbgToFile=1\r\nDbgFileName=" + other.Path("theirs") + "\r\n");
  log_.Write(1, 4, u"secret");
  EXPECT_EQ(ql::testing::TempHome::ReadFile(other.Path("theirs_" + pid + ".log")), "");
}

TEST_F(DebugLogTest, LogsOfOneProcessShareTheFileAndNumberTheirOwnLines) {
  TDebugLog session(0, kMonitorHost, kMonitorPort);
  // This log has a number in place of a name and no group table, so its line shows 12 and the bare
  // group number 4.
  session.SetNameNumber(12);
  Load("DbgToFile=1\r\n");
  session.LoadSettings(Home().WidePath("settings1.ini").c_str(), u"DebugLog");
  log_.Write(1, 4, u"a");
  session.Write(1, 4, u"b");
  log_.Write(1, 4, u"c");
  const std::string content = ql::testing::TempHome::ReadFile(LogFilePath());
  EXPECT_NE(content.find(" 0 :      api  glob : a\r\n"), std::string::npos) << content;
  EXPECT_NE(content.find(" 0 :        4    12 : b\r\n"), std::string::npos) << content;
  // Line "c" has number 1 although it is the third in the file, because each log counts its own
  // lines.
  EXPECT_NE(content.find(" 1 :      api  glob : c\r\n"), std::string::npos) << content;
}

TEST_F(DebugLogTest, DumpsGiveOneLinePerSixteenElements) {
  log_.SetToFile(true);
  // Depth 3 gives 6 blanks, and dump lines stand two further in, hence the 8 blanks in the
  // expected rows.
  log_.Indent(3);
  uint8_t bytes[20];
  for (int i = 0; i < 20; ++i) bytes[i] = static_cast<uint8_t>('A' + i);
  log_.DumpBytes(1, 4, bytes, sizeof bytes);
  log_.DumpWide(1, 4, u"wide", 4);
  // A length of 0 emits no line, so the three lines are two rows for the 20 bytes and one for the
  // wide text.
  log_.DumpBytes(1, 4, bytes, 0);
  ASSERT_EQ(lines_.size(), 3u);
  EXPECT_EQ(lines_[0].text, u"        0000:  41 42 43 44 45 46 47 48  49 4a 4b 4c 4d 4e 4f 50   |ABCDEFGHIJKLMNOP|");
  // The second row starts at offset 16, written in hex as 0010. Its 12 missing bytes are filled
  // with 3 blanks each, plus 1 for the gap in the middle, which makes 37 and keeps the text column
  // in line with the full row. The text column is filled to 16 as well.
  EXPECT_EQ(lines_[1].text,
            u"        0010:  51 52 53 54 " + std::u16string(37, u' ') + u"  |QRST" + std::u16string(12, u' ') + u"|");
  EXPECT_EQ(lines_[2].text, u"        0000:  0077 0069 0064 0065 " + std::u16string(37, u' ') + u"  |wide" +
                                std::u16string(12, u' ') + u"|");
}

TEST_F(DebugLogTest, ListenersAreCalledInOrderAndMayRemoveThemselves) {
  struct Remover {
    TDebugLog* log;
    std::vector<Line>* victimLines;
    int calls = 0;
  };
  std::vector<Line> later;
  Remover remover{&log_, &later};
  // The lambda captures nothing, so it converts to the plain function pointer a listener needs;
  // its state travels in the context.
  auto removeLater = [](DWORD, WORD, const char16_t*, const char16_t*, const char16_t*, void* context) {
    auto* self = static_cast<Remover*>(context);
    ++self->calls;
    // A listener is identified by function and context together, so this removes the one that
    // fills "later" and leaves the fixture's RecordLine in place. On the second line it is already
    // gone, and removing it again has no effect.
    self->log->RemoveListener(RecordLine, self->victimLines);
  };
  log_.AddListener(removeLater, &remover);
  log_.AddListener(RecordLine, &later);
  log_.SetToFile(true);
  log_.Write(1, 4, u"first");
  log_.Write(1, 4, u"second");
  EXPECT_EQ(lines_.size(), 2u);
  EXPECT_EQ(remover.calls, 2);
  // The remover was added before this listener, so it runs first on line one. The list changes
  // while it is being walked, and the removed entry must not be called any more.
  EXPECT_TRUE(later.empty()) << "removed before its turn on the first line";

  log_.RemoveListener(removeLater, &remover);
  log_.RemoveListener(removeLater, &remover);
  log_.Write(1, 4, u"third");
  EXPECT_EQ(remover.calls, 2);
  EXPECT_EQ(lines_.size(), 3u);
}

TEST_F(DebugLogTest, TextsAreTracedAsGiven) {
  log_.SetToFile(true);
  log_.SetTickSource(FixedTick);
  log_.Write(1, 4, u"100% %s %n");
  // Write does not format at all, and Print formats once: a "%d" that comes in as an argument is
  // text and is not read as a format.
  log_.Print(1, 4, u"%s", u"%d");
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"100% %s %n", u"%d"}));
  EXPECT_EQ(lines_[0].milliseconds, 65123u);
}

TEST_F(DebugLogTest, LocksTraceThroughTheLog) {
  log_.SetToFile(true);
  log_.Indent(1);
  // The locking lines have level 9, so the default verbosity of 2 would drop them.
  Load("DbgToFile=1\r\nDbgVerbose=9\r\n");
  TTraceOutput* output = &log_;
  // The section takes the address of the pointer variable, not the log itself, so "output" must
  // live as long as the section.
  TracedCriticalSection section(&output);
  {
    TCritSecLock lock(&section, u"Session", true);
  }
  ASSERT_FALSE(lines_.empty());
  // The depth of 1 shows as two blanks, so the lock's lines are indented like other text.
  EXPECT_EQ(lines_[0].text, u"  Session: Locking critical section.");
  EXPECT_EQ(lines_[0].group, u"crit");
}

TEST_F(DebugLogTest, DebuggerOutputIsTheTextAndALineFeedOnStandardError) {
  const std::string path = Home().Path("stderr.txt");
  const int capture = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(capture, 0);
  // Keeps the real standard error so that it can be put back. It is restored before the checks
  // below, whose failure messages would otherwise be able to land in the captured file.
  const int saved = dup(STDERR_FILENO);
  dup2(capture, STDERR_FILENO);
  close(capture);
  log_.SetToDebugger(true);
  log_.Print(1, 4, u"to the debugger: caf\u00e9");
  dup2(saved, STDERR_FILENO);
  close(saved);
  // The text alone is written, without time, number or group, and as UTF-8: the accented letter is
  // C3 A9 here but the single byte E9 in the log file.
  EXPECT_EQ(ql::testing::TempHome::ReadFile(path), "to the debugger: caf\xc3\xa9\n");
  EXPECT_EQ(lines_.size(), 1u);
}

TEST_F(DebugLogTest, DefaultSettingsComeFromTheMonitorFolder) {
  // The file lies below the temporary home, so the test neither reads nor changes the settings of
  // the user who runs it.
  Home().WriteFile(".config/Corvane/monitor/monitor.ini", "[DebugLog]\r\nDbgToFile=1\r\nDbgVerbose=5\r\n");
  log_.LoadDefaultSettings();
  EXPECT_EQ(log_.Verbosity(), 5);
  EXPECT_TRUE(log_.IsEnabled(5, 4));
}

TEST_F(DebugLogTest, AMonitorServerOffTheMachineIsRefusedWithAWarning) {
  // The server is an address reserved for documentation and so never the local machine. The file
  // output is on as well, so that the warning has somewhere to go.
  Load("DbgToFile=1\r\nDbgToMonitor=1\r\nDbgTransport=1\r\nDbgServer=192.0.2.1\r\n");
  EXPECT_FALSE(log_.Monitor().IsConnected());
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].group, u"errors");
  EXPECT_NE(lines_[0].text.find(u"'192.0.2.1'"), std::u16string::npos);
}

TEST_F(DebugLogTest, LinesReachTheMonitorWindow) {
  ql::testing::FakeDebugMonitor monitor;
  // The window is opened before the settings turn the monitor output on, so that the log has
  // something to find.
  ASSERT_TRUE(monitor.OpenWindow());
  log_.SetTickSource(FixedTick);
  Load("DbgToMonitor=1\r\n");
  log_.Indent(1);
  log_.Print(2, 15, u"session %d", 3);
  // Level 3 is above the default verbosity of 2, so neither the monitor nor the listener gets this
  // line.
  log_.Print(3, 15, u"too detailed");
  const auto traces = monitor.Traces();
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_EQ(traces[0].milliseconds, 65123u);
  EXPECT_EQ(traces[0].level, 2);
  EXPECT_EQ(traces[0].logName, "global");
  EXPECT_EQ(traces[0].groupName, "hllapi");
  EXPECT_EQ(traces[0].text, "  session 3");
  EXPECT_EQ(traces[0].processId, GetCurrentProcessId());
  EXPECT_EQ(lines_.size(), 1u);

  // Loading settings with the monitor output off also ends the connection, even though another
  // output is on.
  Load("DbgToMonitor=0\r\nDbgToFile=1\r\n");
  EXPECT_FALSE(log_.Monitor().IsConnected());
}

TEST_F(DebugLogTest, LinesReachTheMonitorOverTcp) {
  ql::testing::FakeDebugMonitor monitor;
  ASSERT_EQ(monitor.ListenTcp(), 0);
  // Set before the settings are loaded, because the greeting sent to the monitor carries the
  // module value.
  log_.SetModuleInstance(reinterpret_cast<HINSTANCE>(0x42));
  // The port is known only once the fake monitor is listening, so the settings are put together
  // here.
  Load("DbgToMonitor=1\r\nDbgTransport=1\r\nDbgPort=" + std::to_string(monitor.TcpPort()) + "\r\n");
  log_.Print(1, 12, u"connected to %s", u"host");
  log_.Print(1, 10, u"nameless");
  // Both ends run on this thread: DoEvents moves the log's side of the connection while PollUntil
  // serves the monitor's. Three messages are awaited, the greeting first and then the two lines.
  ASSERT_TRUE(monitor.PollUntil([&] {
    log_.Monitor().DoEvents();
    return monitor.Messages().size() == 3;
  }));
  std::map<std::string, std::string> hello;
  ASSERT_TRUE(ql::testing::DecodeMonitorHello(monitor.Messages()[0].payload, hello));
  EXPECT_EQ(hello["module"], "00000042");
  EXPECT_EQ(hello["pid"], std::to_string(GetCurrentProcessId()));
  const auto traces = monitor.Traces();
  ASSERT_EQ(traces.size(), 2u);
  EXPECT_EQ(traces[0].groupName, "comms");
  EXPECT_EQ(traces[0].text, "connected to host");
  EXPECT_EQ(traces[1].groupName, "10");
}

}  // namespace

}  // namespace ql::framework::test
