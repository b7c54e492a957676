// The reader that takes the host's embedded commands out of its data, fed
// read by read from a list of what the comms module delivers.
#include "session/commsinputreader.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/ticks.h"

namespace ql::session::test {

namespace {

class ScriptedComms : public CommsInputSource {
 public:
  bool PacketMode() override { return packetMode; }
  uint32_t ReadComms(uint8_t* buffer, uint32_t size, int32_t& status) override {
    if (reads.empty()) return 0;
    std::string& next = reads.front();
    const auto count = static_cast<uint32_t>(std::min<size_t>(next.size(), size));
    std::copy_n(next.begin(), count, buffer);
    next.erase(0, count);
    if (next.empty()) reads.pop_front();
    if (packetMode) status = 2;
    return count;
  }
  void RunHostCommand(HostCommandKind kind, const std::string& text) override { commands.emplace_back(kind, text); }

  bool packetMode = false;
  // What each raw read delivers, in turn.
  std::deque<std::string> reads;
  std::vector<std::pair<HostCommandKind, std::string>> commands;
};

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { reader.SetTrigger("~~"); }
  void TearDown() override { ql::SetTickOffset(0); }

  // One read into a buffer of that size.
  std::string Read(uint32_t size = 4096) {
    std::string buffer(size, '\0');
    int32_t status = 0;
    const uint32_t count = reader.Read(reinterpret_cast<uint8_t*>(buffer.data()), size, status);
    buffer.resize(count);
    return buffer;
  }
  // What the session's input step does: a completed command first, then a
  // read; until nothing more comes.
  std::vector<std::string> Steps() {
    std::vector<std::string> out;
    for (int i = 0; i < 20; ++i) {
      reader.ExecuteCommand();
      std::string read = Read();
      if (read.empty() && comms.reads.empty()) break;
      out.push_back(std::move(read));
    }
    return out;
  }

  ScriptedComms comms;
  CommsInputReader reader{comms};
};

using Strings = std::vector<std::string>;

TEST_F(ReaderTest, AStoredMacroRunsBeforeTheDataAfterIt) {
  reader.SetStoredText(3, "{Enter}");
  comms.reads = {"ab~~3cd"};
  EXPECT_EQ(Read(), "ab") << "the read ends at the command";
  EXPECT_TRUE(comms.commands.empty()) << "it runs at the next input step";
  reader.ExecuteCommand();
  ASSERT_EQ(comms.commands.size(), 1u);
  EXPECT_EQ(comms.commands[0], std::make_pair(HostCommandKind::kStoredMacro, std::string("{Enter}")));
  EXPECT_EQ(Read(), "cd");
  reader.ExecuteCommand();
  EXPECT_EQ(comms.commands.size(), 1u) << "run once";
}

// Each case runs a few input steps; the log shows the data given out and,
// in brackets, the text of each command where it ran.
TEST_F(ReaderTest, CommandsAndWhatIsNoCommand) {
  struct Case {
    const char* trigger;
    Strings reads;
    const char* log;
    std::vector<HostCommandKind> kinds;
  };
  using K = HostCommandKind;
  const Case cases[] = {
      {"~~", {"~~mXhelloX"}, "[hello]", {K::kMacroText}},
      {"~~", {"~~S|Print 1|"}, "[Print 1]", {K::kBasicScript}},
      {"~~", {"~~V/x = 2/tail"}, "[x = 2]tail", {K::kVbaScript}},
      {"~~", {"~~x"}, "~~x", {}},
      {"~~", {"ab~x"}, "ab~x", {}},
      {"~~", {"~~M|no|"}, "~~M|no|", {}},
      // The second "a" is no new start: a failed match is data.
      {"ab", {"aab"}, "aab", {}},
      {"ab", {"aabm!x!"}, "aabm!x!", {}},
      // Split across reads of the comms module.
      {"~~", {"a~", "~5b"}, "a[]b", {K::kStoredMacro}},
      {"~~", {"~", "~", "m", "|", "hi", "|"}, "[hi]", {K::kMacroText}},
      {"#", {"1#2#m|a|3"}, "1[][a]3", {K::kStoredMacro, K::kMacroText}},
  };
  for (const Case& c : cases) {
    ScriptedComms source;
    CommsInputReader scanner(source);
    scanner.SetTrigger(c.trigger);
    source.reads.assign(c.reads.begin(), c.reads.end());
    std::string log;
    for (int step = 0; step < 6; ++step) {
      const size_t ran = source.commands.size();
      scanner.ExecuteCommand();
      if (source.commands.size() > ran) log += "[" + source.commands.back().second + "]";
      std::string buffer(4096, '\0');
      int32_t status = 0;
      buffer.resize(scanner.Read(reinterpret_cast<uint8_t*>(buffer.data()), 4096, status));
      EXPECT_EQ(status, 1) << "scanning reads report status 1";
      log += buffer;
    }
    EXPECT_EQ(log, c.log) << c.reads.front();
    std::vector<HostCommandKind> kinds;
    for (const auto& command : source.commands) kinds.push_back(command.first);
    EXPECT_EQ(kinds, c.kinds) << c.reads.front();
  }
}

TEST_F(ReaderTest, AFlushThatDoesNotFitKeepsTheOrder) {
  comms.reads = {"ab~x", "cd"};
  EXPECT_EQ(Read(3), "ab~");
  EXPECT_EQ(Read(3), "xcd");
  comms.reads = {"~~~~~y"};
  EXPECT_EQ(Read(1), "~") << "the third ~ fails the match after ~~";
  EXPECT_EQ(Read(2), "~~");
  EXPECT_EQ(Read(8), "~~y");
}

TEST_F(ReaderTest, AStalledMatchGoesOutAsDataAfterTheTimeout) {
  reader.SetTimeout(200);
  comms.reads = {"x~"};
  EXPECT_EQ(Read(), "x");
  ql::SetTickOffset(150);
  EXPECT_EQ(Read(), "") << "still within the timeout";
  ql::SetTickOffset(260);
  comms.reads = {"~1y"};
  EXPECT_EQ(Read(), "~~1y") << "the held byte first, then the newer ones, scanned afresh";
  reader.ExecuteCommand();
  EXPECT_TRUE(comms.commands.empty());
}

TEST_F(ReaderTest, WithoutATimeoutAMatchWaits) {
  comms.reads = {"~~m|never closed"};
  EXPECT_EQ(Read(), "");
  ql::SetTickOffset(3600000);
  EXPECT_EQ(Read(), "");
  comms.reads = {"|z"};
  EXPECT_EQ(Read(), "");
  reader.ExecuteCommand();
  ASSERT_EQ(comms.commands.size(), 1u);
  EXPECT_EQ(comms.commands[0].second, "never closed");
  EXPECT_EQ(Read(), "z");
}

TEST_F(ReaderTest, ACommandThatNeverEndsIsGivenOutAsData) {
  const std::string body(CommsInputReader::kMaxCommandBytes, 'q');
  comms.reads = {"~~m|" + body};
  std::string delivered;
  for (std::string read = Read(); !read.empty(); read = Read()) delivered += read;
  EXPECT_EQ(delivered, "~~m|" + body) << "no byte lost, none held for ever";
  reader.ExecuteCommand();
  EXPECT_TRUE(comms.commands.empty());
}

TEST_F(ReaderTest, NoScanningWithoutATriggerOrInPacketMode) {
  reader.SetStoredText(1, "x");
  comms.reads = {"~~1"};
  comms.packetMode = true;
  int32_t status = 0;
  uint8_t buffer[8] = {};
  EXPECT_EQ(reader.Read(buffer, 8, status), 3u);
  EXPECT_EQ(status, 2) << "the comms module's packet status";

  comms.packetMode = false;
  reader.SetTrigger("");
  comms.reads = {"~~1"};
  status = 7;
  EXPECT_EQ(reader.Read(buffer, 8, status), 3u);
  EXPECT_EQ(status, 7) << "kept in stream mode";
  reader.ExecuteCommand();
  EXPECT_TRUE(comms.commands.empty());
}

TEST_F(ReaderTest, ANewTriggerEndsTheMatchInProgress) {
  comms.reads = {"a~~m|b"};
  EXPECT_EQ(Read(), "a");
  reader.SetTrigger("~~");
  EXPECT_EQ(Read(), "") << "the same trigger changes nothing";
  reader.SetTrigger("%");
  comms.reads = {"c%5"};
  EXPECT_EQ(Read(), "~~m|bc") << "the bytes held go out first";
  reader.ExecuteCommand();
  ASSERT_EQ(comms.commands.size(), 1u);
  EXPECT_EQ(comms.commands[0].first, HostCommandKind::kStoredMacro);

  // A command already complete still runs when the trigger goes.
  comms.reads = {"%m|go|rest"};
  EXPECT_EQ(Read(), "");
  reader.SetTrigger("");
  reader.ExecuteCommand();
  EXPECT_EQ(comms.commands.back(), std::make_pair(HostCommandKind::kMacroText, std::string("go")));
  EXPECT_EQ(Steps(), Strings{"rest"});
}

}  // namespace

}  // namespace ql::session::test
