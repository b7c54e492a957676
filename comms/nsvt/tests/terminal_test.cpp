// The terminal manager between the emulation and the host: host writes with
// their carriage control on the screen, terminal input collected into read
// replies by driver mode, typeahead, line editing, the terminal's handshake
// and its break key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/commsmessages.h"
#include "commsbase/cmexports.h"
#include "framework/kernelerrors.h"
#include "nsvttesting.h"
#include "testing/scriptedhost.h"

namespace ql::nsvt::test {
namespace {

using nsvttest::ReadReply;
using nsvttest::VtMessage;
using nsvttest::Words;
using nsvttest::WriteRequest;
using testing::EscapeBytes;

class TerminalTest : public nsvttest::NsVtTest {
 protected:
  // Sends a host write and waits until the screen has got `expected` more.
  void ExpectOnScreen(const std::string& write, const std::string& expected) {
    const size_t from = screen_.size();
    ASSERT_TRUE(host_->Send(write));
    ASSERT_TRUE(PumpUntil([&] { return screen_.size() >= from + expected.size(); }))
        << "the screen got \"" << EscapeBytes(screen_.substr(from)) << "\"";
    Pump();
    EXPECT_EQ(EscapeBytes(screen_.substr(from)), EscapeBytes(expected));
  }
};

TEST_F(TerminalTest, CarriageControlTable) {
  struct Case {
    uint16_t flags;
    std::string data;
    std::string screen;
  };
  const Case cases[] = {
      {0x8000, "1REPORT", "REPORT\r\f"},
      {0xC000, "1REPORT", "\r\fREPORT"},
      // The line after one spaced before it starts on a line of its own.
      {0x8000, " next", "\r\nnext\r\n"},
      {0x8000, "+over", "over\r"},
      {0x8000, "-three", "three\r\n\n\n"},
      {0x8000, "0two", "two\r\n\n"},
      {0x8000, "\xD0none", "none"},
      {0x8000, "\x83" "coded", "coded\r\n\n\n"},
      {0xC000, "\x82" "before", "\r\n\nbefore"},
      {0x8000, "1", "\r\n\r\f"},
      {0x0000, "plain\x7fx\x7f", "plainx\x7f"},
  };
  Negotiate();
  ASSERT_FALSE(HasFatalFailure());
  for (const Case& c : cases) {
    SCOPED_TRACE(EscapeBytes(c.data));
    ExpectOnScreen(WriteRequest(0x10, c.data, c.flags), c.screen);
  }
}

// A write that asks for the prompt shows the custom prompt instead of its
// data once the module has been told to set it again.
TEST_F(TerminalTest, CustomPrompt) {
  Negotiate();
  ASSERT_FALSE(HasFatalFailure());
  ExpectOnScreen(WriteRequest(0x11, "data", 0x2000), "data");
  Properties().UseCustomPrompt = true;
  Properties().Prompt = u"PROMPT12345";
  EXPECT_EQ(CmMessage(handle_, kCmMsgSetPrompt, 0, 0), TE_OK);
  ExpectOnScreen(WriteRequest(0x12, "data", 0x2000), "PROMPT1");
}

// Terminal input against an outstanding read: what reaches the host, and
// what the terminal sees echoed.
TEST_F(TerminalTest, InputToReadRepliesTable) {
  struct Case {
    const char* name;
    // A terminal driver request sent first (empty: none).
    std::string driver;
    uint16_t readLength;
    std::vector<std::string> typed;
    std::string reply;
    std::string echoed;
  };
  const std::string echoOn = VtMessage(4, 1, 0x20, Words({0x8000}) + std::string{2});
  const std::string blockMode = VtMessage(4, 1, 0x21, Words({0x3000, 0}) + std::string{2, 0, 30});
  const Case cases[] = {
      {"a line in one write", "", 80, {"abc\r"}, ReadReply(0x30, "abc"), "\n"},
      {"a line key by key", "", 80, {"a", "b", "c", "\r"}, ReadReply(0x30, "abc"), "\n"},
      {"echo on", echoOn, 80, {"ls\r"}, ReadReply(0x30, "ls"), "ls\r\n"},
      {"no LF echo when the read asks", "", 0, {"x\r"}, ReadReply(0x31, "x"), ""},
      {"a character deleted", echoOn, 80, {"ab", "\b", "\r"}, ReadReply(0x30, "a"), "ab\b \b\r\n"},
      {"char_del with nothing collected", "", 80, {"\b", "\b", "ok\r"}, ReadReply(0x30, "ok"), "\n"},
      {"the line deleted", "", 80, {"xyz", "\x18", "ok\r"}, ReadReply(0x30, "ok"), "!\r\n\n"},
      {"the term char after a CR", "", 80, {"go\r\x1e"}, ReadReply(0x30, "go"), "\n"},
      {"the term char alone ends no line", "", 3, {"go\x1e", "!"}, ReadReply(0x30, "go!"), ""},
      {"a full read needs no end", "", 4, {"abcd"}, ReadReply(0x30, "abcd"), ""},
      {"a short block ends with the term char", blockMode, 80, {"BLOCK\x1e"},
       ReadReply(0x30, "BLOCK\x1e", 0x4000, 0x0008), ""},
      {"a block as long as asked", blockMode, 6, {"BLOCK\x1e"}, ReadReply(0x30, "BLOCK\x1e"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Negotiate();
    ASSERT_FALSE(HasFatalFailure());
    if (!c.driver.empty()) {
      ASSERT_TRUE(host_->Send(c.driver));
      NextMessage();
    }
    if (c.readLength == 0) {
      AwaitRead(0x31, 80, 0, 0x2000);
    } else {
      AwaitRead(0x30, c.readLength);
    }
    Pump();
    const size_t from = screen_.size();
    for (const std::string& piece : c.typed) EXPECT_EQ(Type(piece), piece.size());
    EXPECT_EQ(EscapeBytes(NextMessage()), EscapeBytes(c.reply));
    Pump();
    EXPECT_EQ(EscapeBytes(screen_.substr(from)), EscapeBytes(c.echoed));
  }
}

// Typed while the host is not reading: kept, and sent when the next read
// comes.
TEST_F(TerminalTest, TypeaheadWaitsForTheNextRead) {
  Negotiate();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Type("ls -l\r"), 6u);
  ExpectNothingSent();
  ASSERT_TRUE(host_->Send(nsvttest::ReadRequest(0x40, 80)));
  EXPECT_EQ(EscapeBytes(NextMessage()), EscapeBytes(ReadReply(0x40, "ls -l")));
  // More than the queue holds is not taken.
  EXPECT_EQ(Type(std::string(600, 'q')), kQueueCapacity);
}

// A single DC3 from the terminal holds host output until a DC1.
TEST_F(TerminalTest, HandshakeHoldsOutput) {
  Negotiate();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Type("\x13"), 1u);
  ASSERT_TRUE(host_->Send(WriteRequest(0x50, "held")));
  ASSERT_TRUE(PumpUntil([&] { return Desc().output.Waiting() > 0; }));
  Pump(10);
  EXPECT_EQ(screen_.find("held"), std::string::npos);
  EXPECT_EQ(Type("\x11"), 1u);
  ASSERT_TRUE(PumpUntil([&] { return screen_.find("held") != std::string::npos; }));
  // DC2 asks for a DC1 in line mode.
  const size_t from = screen_.size();
  EXPECT_EQ(Type("\x12"), 1u);
  ASSERT_TRUE(PumpUntil([&] { return screen_.size() > from; }));
  EXPECT_EQ(screen_.substr(from), "\x11");
}

// A single Ctrl-Y sends the system break only while the host enables it.
TEST_F(TerminalTest, CtrlYIsTheSystemBreak) {
  Negotiate();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Type("\x19"), 1u);
  ExpectNothingSent();
  ASSERT_TRUE(host_->Send(VtMessage(4, 0, 0x60, std::string{1, 1})));
  NextMessage();
  EXPECT_EQ(Type("\x19"), 1u);
  EXPECT_EQ(EscapeBytes(NextMessage()), EscapeBytes(Words({10}) + std::string{2, 6, 0, 0} + Words({2, 1})));
}

// Single-character reads take what was typed ahead of them one character a
// read, each once.
TEST_F(TerminalTest, SingleCharacterReadsTakeTypedCharactersInTurn) {
  Negotiate();
  ASSERT_FALSE(HasFatalFailure());
  AwaitRead(0x70, 1);
  EXPECT_EQ(Type("xyz"), 3u);
  EXPECT_EQ(NextMessage(), ReadReply(0x70, "x"));
  ASSERT_TRUE(host_->Send(nsvttest::ReadRequest(0x71, 1)));
  EXPECT_EQ(NextMessage(), ReadReply(0x71, "y"));
  ASSERT_TRUE(host_->Send(nsvttest::ReadRequest(0x72, 1)));
  EXPECT_EQ(NextMessage(), ReadReply(0x72, "z"));
  AwaitRead(0x73, 1);
  ExpectNothingSent();
}

}  // namespace
}  // namespace ql::nsvt::test
