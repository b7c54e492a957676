// Hosts that push a terminal hard, as a host program meets them: qln4core.so
// with telnet.dll and termvt.dll against scripted hosts on 127.0.0.1. A
// flood must reach the screen whole and in order while the client's memory
// stays bounded and the host program's pump keeps returning, so that
// another session still answers; input that yields no text must not hold
// back what follows it, nor be lost when the host closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "api/events.h"
#include "api/records.h"
#include "api/telnetcodes.h"
#include "framework/kernelerrors.h"
#include "kernelhost.h"
#include "platform/messages.h"
#include "terminalhosttest.h"
#include "termvtterminal.h"
#include "testing/scriptedhost.h"
#include "text/utf16.h"

namespace ql::telnet::test {
namespace {

using ql::testing::HostStep;
using ql::testing::ScriptedHost;

// Numbered lines of 80 bytes (78 characters, CR LF), each telling its
// number: the stream a flooding host sends, and the check that what the
// emulation is given is that stream, whole and in order.
class NumberedLines {
 public:
  static constexpr size_t kLineBytes = 80;

  explicit NumberedLines(uint64_t lines) : lines_(lines) {}

  static std::string Line(uint64_t number) {
    char head[16];
    std::snprintf(head, sizeof head, "L%08llu ", static_cast<unsigned long long>(number));
    std::string line(head);
    while (line.size() < kLineBytes - 2) line += static_cast<char>('a' + (number + line.size()) % 26);
    return line + "\r\n";
  }
  // The screen row of the line, as DispReadDataW gives it.
  static std::u16string Row(uint64_t number) {
    const std::string line = Line(number);
    return ql::Latin1ToUtf16(line.substr(0, line.size() - 2));
  }

  uint64_t Count() const { return lines_; }
  uint64_t Bytes() const { return lines_ * kLineBytes; }

  // The host's source: about 64 KiB at a time.
  HostStep::Source Source() {
    return [this](std::string& piece) {
      piece.clear();
      while (next_ < lines_ && piece.size() < 64 * 1024) piece += Line(next_++);
      return !piece.empty();
    };
  }

  // Takes what the emulation was given. The stream starts at the first
  // line's number; what the telnet module put before it is skipped.
  void Check(const uint8_t* data, size_t length) {
    for (size_t i = 0; i < length && !broken_; ++i) {
      const auto byte = static_cast<char>(data[i]);
      if (checked_ == 0 && !started_) {
        if (byte != 'L') continue;
        started_ = true;
      }
      if (checked_ % kLineBytes == 0) expected_ = Line(checked_ / kLineBytes);
      if (checked_ >= Bytes() || byte != expected_[checked_ % kLineBytes]) {
        broken_ = true;
        break;
      }
      ++checked_;
    }
  }
  static int32_t OnCommsInput(uint64_t, uint32_t, uint64_t self, uint64_t, uint64_t lParam) {
    const auto* info = reinterpret_cast<const DataEventInfo*>(lParam);
    reinterpret_cast<NumberedLines*>(self)->Check(static_cast<const uint8_t*>(info->data), info->length);
    return 0;
  }

  // Bytes of the stream that arrived in order; false once one differed.
  uint64_t Checked() const { return checked_; }
  bool Intact() const { return !broken_; }

 private:
  uint64_t lines_;
  uint64_t next_ = 0;
  uint64_t checked_ = 0;
  bool started_ = false;
  bool broken_ = false;
  std::string expected_;
};

class HostileHostTest : public ql::testing::TerminalSessionTest {
 protected:
  HostileHostTest() : TerminalSessionTest(kTermvt) {}

  // A session on its own configuration, connected to the host.
  uint64_t Connect(const std::string& name, const ScriptedHost& host) {
    EXPECT_TRUE(host.Started());
    WriteConfig(name, host.Port(), "");
    const uint64_t session = StartSession(name);
    EXPECT_TRUE(kernel::test::PumpUntil([&] { return ConnectState(session) == 1; }));
    return session;
  }
  // The kernel's poll trace goes to a file of the home.
  void TracePassSlices() {
    Home().WriteFile(configHome_ + "/Corvane/monitor/monitor.ini",
                     "[DebugLog]\nDbgToFile=1\nDbgToMonitor=0\nDbgVerbose=1\nGrppoll=1\nDbgFileName=" +
                         Home().Path("kernel.log") + "\n");
  }
  // The lines of the trace files that hold the text.
  size_t TraceLinesWith(const std::string& text) {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Home().Root())) {
      if (entry.path().filename().string().rfind("kernel", 0) != 0) continue;
      std::ifstream file(entry.path());
      std::string line;
      while (std::getline(file, line)) count += line.find(text) != std::string::npos;
    }
    return count;
  }
};

// The size of the flood, and how far the resident memory may grow while it
// lasts: far less than the flood, so that a client that queued what it has
// not shown yet could not stay within it. The Debug tree runs every byte
// through the sanitizers, so it floods less than the 200 MB of the Release
// benchmark (bench/telnet_bench.cpp, BM_Flood), whose bound is 64 MB.
constexpr uint64_t kFloodLines = 24 * 1024 * 1024 / NumberedLines::kLineBytes;
constexpr uint64_t kMemoryBound = 16 * 1024 * 1024;

TEST_F(HostileHostTest, AFloodReachesTheScreenInOrderWhileThePumpKeepsReturning) {
  TracePassSlices();
  NumberedLines flood(kFloodLines);
  ScriptedHost flooding({HostStep::Expect("GO"), HostStep::SendFrom(flood.Source())});
  ScriptedHost echoing({HostStep::Expect("ping"), HostStep::Send("pong\r\n")});
  const uint64_t flooded = Connect("flooded", flooding);
  const uint64_t other = Connect("other", echoing);
  ASSERT_FALSE(HasFailure());
  uint32_t registration = 0;
  ASSERT_EQ(api.RegisterEvent(flooded, NEV_COMMSINPUT, reinterpret_cast<uint64_t>(&flood),
                              &NumberedLines::OnCommsInput, &registration),
            TE_OK);

  const uint64_t startMemory = kernel::test::ResidentBytes();
  uint64_t mostMemory = startMemory;
  Type(flooded, u"GO\r");
  const std::u16string lastRow = NumberedLines::Row(flood.Count() - 1);
  bool typed = false;
  uint64_t checkedWhenEchoed = 0;
  uint64_t pumpsWhileFlooding = 0;
  std::chrono::steady_clock::duration longestPump{};
  // The host program's loop: every pump call is timed and counted. A minute
  // in which the flood does not advance bounds the test against hanging; it
  // measures nothing (a loaded machine takes longer for the whole flood).
  const auto stallLimit = std::chrono::minutes(1);
  auto giveUp = std::chrono::steady_clock::now() + stallLimit;
  uint64_t checkedBefore = 0;
  bool finished = false;
  while (!finished && std::chrono::steady_clock::now() < giveUp) {
    if (flood.Checked() != checkedBefore) {
      checkedBefore = flood.Checked();
      giveUp = std::chrono::steady_clock::now() + stallLimit;
    }
    const auto start = std::chrono::steady_clock::now();
    ql::PumpMessages(10);
    longestPump = std::max(longestPump, std::chrono::steady_clock::now() - start);
    mostMemory = std::max(mostMemory, kernel::test::ResidentBytes());
    const bool flowing = flood.Checked() > 0;
    if (flowing && flood.Checked() < flood.Bytes()) ++pumpsWhileFlooding;
    // The other session is used once the flood flows.
    if (flowing && !typed) {
      Type(other, u"ping\r");
      typed = true;
    }
    if (typed && checkedWhenEchoed == 0 && Shows(other, u"pong")) checkedWhenEchoed = flood.Checked();
    finished = Row(flooded, kRows - 2) == lastRow && checkedWhenEchoed != 0;
  }
  ASSERT_TRUE(finished) << "checked " << flood.Checked() << " of " << flood.Bytes() << ", echoed after "
                        << checkedWhenEchoed << "\n"
                        << Screen(flooded) << Screen(other);
  EXPECT_TRUE(flooding.Succeeded()) << flooding.Transcript();
  EXPECT_TRUE(echoing.Succeeded()) << echoing.Transcript();

  // Every byte, in order.
  EXPECT_TRUE(flood.Intact()) << "the stream broke after " << flood.Checked() << " bytes";
  EXPECT_EQ(flood.Checked(), flood.Bytes());
  // The last line ended with CR LF: the lines before it fill the rows above
  // it, and the cursor waits on an empty last row.
  for (int32_t row = 0; row < kRows - 1; ++row)
    EXPECT_EQ(Row(flooded, row), NumberedLines::Row(flood.Count() - kRows + 1 + row)) << Screen(flooded);
  EXPECT_EQ(Row(flooded, kRows - 1), u"");
  // Memory stays bounded: the host is held back, not queued for.
  EXPECT_LT(mostMemory - startMemory, kMemoryBound) << "from " << startMemory << " to " << mostMemory;
  // The pump keeps returning: passes end after their time slice and the
  // next one is queued, so the other session answers in the flood.
  EXPECT_GT(pumpsWhileFlooding, 20u);
  EXPECT_GT(checkedWhenEchoed, 0u);
  EXPECT_LT(checkedWhenEchoed, flood.Bytes()) << "the other session answered only after the flood";
  const size_t slicedPasses = TraceLinesWith("ended by its time slice");
  EXPECT_GT(slicedPasses, 0u);
  EXPECT_LT(longestPump, std::chrono::seconds(10));
  std::printf("flood of %llu bytes: resident memory %+lld bytes; %llu pump calls while flooding, %zu passes ended by "
              "the slice; longest pump call %lld ms\n",
              static_cast<unsigned long long>(flood.Bytes()), static_cast<long long>(mostMemory - startMemory),
              static_cast<unsigned long long>(pumpsWhileFlooding), slicedPasses,
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(longestPump).count()));
}

// A host that floods while the session shuts down cannot hold the
// shutdown: the session reads and drops what the host sends until the
// telnet module reports the disconnect, and closes as a session closes,
// its history saved.
TEST_F(HostileHostTest, AFloodingHostCannotHoldTheShutdown) {
  // Far more than the shutdown could ever take in: the host floods until
  // the connection goes.
  NumberedLines flood(uint64_t{1} << 32);
  ScriptedHost flooding({HostStep::Send("FIRST LINE\r\n"), HostStep::Expect("GO"), HostStep::SendFrom(flood.Source())});
  ASSERT_TRUE(flooding.Started());
  WriteConfig("shutdown", flooding.Port(),
              "[Display]\r\nHistory=1\r\nSaveHistory=1\r\nHistoryFileName=flooded.qhf\r\n");
  const uint64_t session = StartSession("shutdown");
  ASSERT_NE(session, 0u);
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState(session) == 1; }));
  ASSERT_TRUE(ScreenShows(session, u"FIRST LINE")) << Screen(session);
  uint32_t registration = 0;
  ASSERT_EQ(api.RegisterEvent(session, NEV_COMMSINPUT, reinterpret_cast<uint64_t>(&flood),
                              &NumberedLines::OnCommsInput, &registration),
            TE_OK);
  Type(session, u"GO\r");
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return flood.Checked() > 1024 * 1024; })) << "the flood flows";
  EXPECT_EQ(ShutDown(session), TE_OK);
  EXPECT_EQ(StateOf(session), ql::kSessionClosed);
  const std::string history = Home().Path(".local/state/Corvane/Quillon4/flooded.qhf");
  EXPECT_TRUE(std::filesystem::exists(history)) << "the history is saved";
  EXPECT_LT(flooding.BytesSent(), flood.Bytes()) << "the flood was cut short";
}

// A long subnegotiation yields no text; the line after it still arrives,
// also when the host closes right after sending it.
TEST_F(HostileHostTest, TheTailOfTheInputSurvivesTheHostClosing) {
  const std::string subnegotiation =
      std::string{static_cast<char>(IAC), static_cast<char>(SB), static_cast<char>(kOptTerminalType)} +
      std::string(200000, 'x') + std::string{static_cast<char>(IAC), static_cast<char>(SE)};
  ScriptedHost host({HostStep::Send("FIRST LINE\r\n"), HostStep::Expect("GO"), HostStep::Send(subnegotiation),
                     HostStep::Send("LAST LINE\r\n"), HostStep::Close()});
  const uint64_t session = Connect("tail", host);
  ASSERT_TRUE(ScreenShows(session, u"FIRST LINE")) << Screen(session);
  Type(session, u"GO\r");
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return host.Done(); }));
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
  EXPECT_TRUE(ScreenShows(session, u"LAST LINE")) << Screen(session);
  EXPECT_TRUE(ScreenShows(session, u"Connection closed by foreign host")) << Screen(session);
}

// After an interrupt telnetd sends a Synch, IAC DM, with the IAC as TCP
// urgent data: the mark is read in band and shows nothing, and nothing
// around it is lost.
TEST_F(HostileHostTest, ASynchMarkedUrgentShowsNothingAndLosesNothing) {
  ScriptedHost host({HostStep::Send("FIRST LINE\r\n"), HostStep::Expect("GO"), HostStep::Send("before "),
                     HostStep::SendUrgent(std::string{static_cast<char>(IAC)}),
                     HostStep::Send(std::string{static_cast<char>(DM)} + "after\r\nLAST LINE\r\n")});
  const uint64_t session = Connect("synch", host);
  ASSERT_TRUE(ScreenShows(session, u"FIRST LINE")) << Screen(session);
  Type(session, u"GO\r");
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return host.Done(); }));
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
  ASSERT_TRUE(ScreenShows(session, u"LAST LINE")) << Screen(session);
  EXPECT_TRUE(ScreenShows(session, u"before after")) << Screen(session);
}

// A host that asks for a password at a prompt that does not echo learns
// nothing from the traces: at the highest level, every group on, the typed
// text is in no line, as characters or as their bytes.
TEST_F(HostileHostTest, ATraceAtTheHighestLevelHoldsNoTypedCharacter) {
  Home().WriteFile(configHome_ + "/Corvane/monitor/monitor.ini",
                   "[DebugLog]\nDbgToFile=1\nDbgToMonitor=0\nDbgVerbose=9\nAllGroups=1\nDbgFileName=" +
                       Home().Path("kernel.log") + "\n");
  ScriptedHost host({HostStep::Send(std::string{static_cast<char>(IAC), static_cast<char>(WILL),
                                                static_cast<char>(kOptEcho)} +
                                    "Password: "),
                     HostStep::Expect("Zq7Wx9Pv"), HostStep::Send("\r\nWELCOME\r\n"), HostStep::Close()});
  const uint64_t session = Connect("password", host);
  ASSERT_TRUE(ScreenShows(session, u"Password:")) << Screen(session);
  Type(session, u"Zq7Wx9Pv\r");
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return host.Done(); }));
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
  ASSERT_TRUE(ScreenShows(session, u"WELCOME")) << Screen(session);
  EXPECT_GT(TraceLinesWith("KbdText"), 0u) << "the typing is traced";
  EXPECT_EQ(TraceLinesWith("Zq7Wx9Pv"), 0u);
  EXPECT_EQ(TraceLinesWith("5a 71 37 57"), 0u);
}

// A host that mirrors NAWS, asking for it thousands of times and again
// after each answer, gets one WILL and one size: the timing mark it asks
// for last is answered after every answer to what it sent before.
TEST_F(HostileHostTest, AHostThatMirrorsWindowSizeGetsOneAnswer) {
  const auto command = [](uint8_t verb, uint8_t option) {
    return std::string{static_cast<char>(IAC), static_cast<char>(verb), static_cast<char>(option)};
  };
  std::string flood;
  for (int i = 0; i < 5000; ++i) flood += command(DO, kOptNaws);
  const std::string timingMark = command(DO, kOptTimingMark);
  const std::string marked = command(WONT, kOptTimingMark);
  std::vector<HostStep> script = {HostStep::Send(flood), HostStep::Expect(command(WILL, kOptNaws))};
  for (int round = 0; round < 50; ++round) script.push_back(HostStep::Send(command(DO, kOptNaws)));
  script.push_back(HostStep::Send(timingMark));
  script.push_back(HostStep::Expect(marked));
  ScriptedHost host(std::move(script));
  const uint64_t session = Connect("mirror", host);
  ASSERT_NE(session, 0u);
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return host.Done(); }));
  ASSERT_TRUE(host.Succeeded()) << host.Transcript();
  const std::string received = host.Received();
  const auto count = [&](const std::string& bytes) {
    size_t found = 0;
    for (size_t at = received.find(bytes); at != std::string::npos; at = received.find(bytes, at + 1)) ++found;
    return found;
  };
  EXPECT_EQ(count(command(WILL, kOptNaws)), 1u);
  EXPECT_EQ(count(command(SB, kOptNaws)), 1u);
}

// A host that leaves a string open and closes cannot hide the end of the
// connection: the closing notice is read from the parser's ground state.
TEST_F(HostileHostTest, AStringLeftOpenDoesNotSwallowTheClosingNotice) {
  ScriptedHost host({HostStep::Send("FIRST LINE\r\n"), HostStep::Expect("GO"),
                     HostStep::Send("\x1b]0;a title the host never ends"), HostStep::Close()});
  const uint64_t session = Connect("open", host);
  ASSERT_TRUE(ScreenShows(session, u"FIRST LINE")) << Screen(session);
  Type(session, u"GO\r");
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return host.Done(); }));
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
  EXPECT_TRUE(ScreenShows(session, u"Connection closed by foreign host")) << Screen(session);
}

}  // namespace
}  // namespace ql::telnet::test
