// The host-data parser, driven with the tiny emulation through the fake
// kernel: bytes in, text runs and control functions out.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "api/emulationmessages.h"
#include "api/eventflags.h"
#include "framework/controlchars.h"
#include "emulbase/sequencecollector.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"
#include "tinysession.h"

namespace ql::emulation::test {

namespace {

using ql::tiny::Event;
using ql::tiny::Param;

std::u16string Handler(int k) { return u"<" + ql::ToString(k) + u">"; }

class Parser : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    tiny_.emplace();
    ASSERT_EQ(tiny_->opened, 0);
  }
  void TearDown() override {
    tiny_.reset();
    TempHomeTest::TearDown();
  }
  TinySession& Tiny() { return *tiny_; }
  EmulSession& Session() { return *tiny_->session; }
  int32_t Feed(std::string_view bytes) { return tiny_->Feed(bytes); }
  const std::vector<Event>& Events() { return tiny_->Emulation().Events(); }
  std::u16string Transcript() { return tiny_->Transcript(); }
  const Event& LastEvent() { return Events().back(); }
  std::vector<uint16_t> Values(const Event& event) {
    std::vector<uint16_t> values;
    for (const Param& param : event.params) values.push_back(param.value);
    return values;
  }

 private:
  std::optional<TinySession> tiny_;
};

TEST_F(Parser, TextRunsThenControlFunctionWithItsParameter) {
  EXPECT_EQ(Feed("ABC\x1b[2J"), 7);
  ASSERT_EQ(Events().size(), 2u);
  EXPECT_EQ(Events()[0].handler, -1);
  EXPECT_EQ(Events()[0].text, u"ABC");
  EXPECT_EQ(Events()[1].handler, tiny::kEraseDisplay);
  EXPECT_EQ(Events()[1].text, u"\x1b[2J");
  ASSERT_EQ(Events()[1].params.size(), 1u);
  EXPECT_EQ(Events()[1].params[0], (Param{ql::kSeqNumber, 2, u"", 2, 1}));
}

TEST_F(Parser, TextGoesToTheKernelScreenAndControlsMoveTheCursor) {
  Feed("Hello\x1b[3;7HX\x1b[6n");
  EXPECT_EQ(Tiny().kernel.Line(0), u"Hello");
  EXPECT_EQ(Tiny().kernel.Char(2, 6), u'X');
  EXPECT_EQ(Tiny().kernel.sent, "\x1b[3;8R");
}

TEST_F(Parser, EmptyParametersWhenTheDescriptionAllowsThem) {
  Feed("\x1b[J\x1b[;5H");
  ASSERT_EQ(Events().size(), 2u);
  ASSERT_EQ(Events()[0].params.size(), 1u);
  EXPECT_EQ(Events()[0].params[0], (Param{ql::kSeqNumber, 0, u"", 2, 0}));
  ASSERT_EQ(Events()[1].params.size(), 2u);
  EXPECT_EQ(Events()[1].params[0], (Param{ql::kSeqNumber, 0, u"", 2, 0}));
  EXPECT_EQ(Events()[1].params[1], (Param{ql::kSeqNumber, 5, u"", 3, 1}));
  EXPECT_EQ(Tiny().kernel.cursorColumn, 4);
}

TEST(ParserStrictParameters, EmptyParameterIsUnmatchedWithoutTheFlag) {
  ql::testing::TempHome home;
  ql::EmModuleDescriptor strict = tiny::Descriptor();
  strict.Description.allowEmptyParameters = false;
  TinySession tiny(strict);
  tiny.Feed("\x1b[J");
  EXPECT_EQ(tiny.Transcript(), u"J");
}

TEST_F(Parser, SequencesSplitAcrossCalls) {
  EXPECT_EQ(Feed("\x1b["), 2);
  EXPECT_EQ(Feed("1"), 1);
  EXPECT_EQ(Feed("2;3"), 3);
  EXPECT_TRUE(Events().empty());
  Feed("4HAB\x1b]0;ti");
  Feed("tle\x1b");
  Feed("\\");
  ASSERT_EQ(Events().size(), 3u);
  EXPECT_EQ(Values(Events()[0]), (std::vector<uint16_t>{12, 34}));
  EXPECT_EQ(Events()[1].text, u"AB");
  EXPECT_EQ(Events()[2].handler, tiny::kOperatingSystem);
  EXPECT_EQ(Events()[2].params[0].text, u"0;title");
}


// The record a control function is called with: the numbers, which were
// written, the private marker and the intermediates, whether the bytes come
// in one block, one at a time or through the input queue.
TEST_F(Parser, ControlFunctionsReadTheirParametersAsOneRecord) {
  struct Case {
    std::string input;
    int32_t handler;
    std::vector<uint16_t> numbers;
    uint32_t given;
    char16_t privateMarker;
    std::u16string intermediates;
    uint32_t joined = 0;
  };
  const Case cases[] = {
      {"\x1b[3;7H", tiny::kCursorPosition, {3, 7}, 0b11, 0, u""},
      {"\x1b[;5H", tiny::kCursorPosition, {0, 5}, 0b10, 0, u""},
      {"\x1b[H", tiny::kCursorPosition, {0}, 0b0, 0, u""},
      {"\x1b[?25;1h", tiny::kSetMode, {25, 1}, 0b11, u'?', u""},
      {"\x1b[??7l", tiny::kResetMode, {7}, 0b1, u'?', u""},
      {"\x9b?5h", tiny::kSetMode, {5}, 0b1, u'?', u""},
      {"\x1b(B", tiny::kDesignate, {}, 0, 0, u"("},
      {"\x1b]0;a(b?\x07", tiny::kOperatingSystem, {}, 0, 0, u""},
      {"\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22m",
       tiny::kSelectGraphic,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
       0xFFFFF,
       0,
       u""},
      {"\x1b[38:5:46;1;4:m", tiny::kSelectGraphic, {38, 5, 46, 1, 4, 0}, 0b011111, 0, u"", 0b100110},
  };
  enum class Delivery { kBlock, kBytes, kQueue };
  for (const Delivery delivery : {Delivery::kBlock, Delivery::kBytes, Delivery::kQueue}) {
    for (const Case& c : cases) {
      Tiny().Emulation().ClearEvents();
      // A sequence before each leaves a record of its own behind.
      Feed("\x1b[?9;9;9h\x1b(0");
      Tiny().Emulation().ClearEvents();
      if (delivery == Delivery::kBlock) {
        Feed(c.input);
      } else if (delivery == Delivery::kBytes) {
        for (const char byte : c.input) Feed(std::string(1, byte));
      } else {
        for (const char byte : c.input) ASSERT_EQ(Session().QueueInputChar(static_cast<uint8_t>(byte)), TE_OK);
        Feed("");
      }
      const auto where = ::testing::Message() << "input " << ::testing::PrintToString(c.input) << ", delivery "
                                              << static_cast<int>(delivery);
      ASSERT_EQ(Events().size(), 1u) << where;
      const Event& event = Events()[0];
      EXPECT_EQ(event.handler, c.handler) << where;
      EXPECT_EQ(event.numbers, c.numbers) << where;
      EXPECT_EQ(event.given, c.given) << where;
      EXPECT_EQ(event.privateMarker, c.privateMarker) << where;
      EXPECT_EQ(event.intermediates, c.intermediates) << where;
      EXPECT_EQ(event.joined, c.joined) << where;
    }
  }
}
// Whether the session tells a module that its run is printable ASCII,
// for runs taken whole from the host, byte by byte, from the input queue
// and under UTF-8: only the runs of 0x20 to 0x7E alone.
TEST_F(Parser, TheSessionTellsWhetherARunIsPrintableAscii) {
  struct Case {
    const char* input;
    bool utf8;
    std::u16string run;
    bool printableAscii;
  };
  const Case cases[] = {
      {"Hello, world~", false, u"Hello, world~", true},
      {"caf\xe9", false, u"caf\u00e9", false},
      {"\xe9t\xe9", false, u"\u00e9t\u00e9", false},
      {"plain", true, u"plain", true},
      {"caf\xc3\xa9", true, u"caf\u00e9", false},
  };
  enum class Delivery { kBlock, kBytes, kQueue };
  for (const Delivery delivery : {Delivery::kBlock, Delivery::kBytes, Delivery::kQueue}) {
    for (const Case& c : cases) {
      Session().SetUtf8Input(c.utf8);
      Tiny().Emulation().ClearEvents();
      if (delivery == Delivery::kBlock) {
        Feed(std::string(c.input) + "\x1b[H");
      } else if (delivery == Delivery::kBytes) {
        for (const char byte : std::string(c.input) + "\x1b[H") Feed(std::string(1, byte));
      } else {
        for (const char byte : std::string(c.input))
          ASSERT_EQ(Session().QueueInputChar(static_cast<uint8_t>(byte)), TE_OK);
        Feed("\x1b[H");
      }
      const auto where = ::testing::Message() << "input " << ::testing::PrintToString(c.input) << ", delivery "
                                              << static_cast<int>(delivery);
      // Bytes fed one at a time come as a run each.
      std::u16string run;
      bool printableAscii = true;
      for (const Event& event : Events()) {
        if (event.handler != -1) continue;
        run += event.text;
        printableAscii = printableAscii && event.printableAscii;
      }
      EXPECT_EQ(run, c.run) << where;
      EXPECT_EQ(printableAscii, c.printableAscii) << where;
      EXPECT_EQ(Events().back().handler, tiny::kCursorPosition) << where;
    }
  }
  // Text a module hands its own writer is not the session's run.
  EXPECT_FALSE(Session().IsPrintableAsciiRun(u"abc", 3));
}

TEST_F(Parser, ParametersBeyondTwentyAreDroppedAndTheSequenceStillMatches) {
  std::string input = "\x1b[";
  for (int i = 1; i <= 25; ++i) input += std::to_string(i) + (i < 25 ? ";" : "m");
  Feed(input);
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(LastEvent().handler, tiny::kSelectGraphic);
  ASSERT_EQ(LastEvent().params.size(), 20u);
  EXPECT_EQ(LastEvent().params[19].value, 20);
  EXPECT_EQ(LastEvent().text.size(), input.size());
}

TEST_F(Parser, LongSequencesKeepMatchingWhileTheCopyStopsAt299) {
  std::string input = "\x1b[";
  for (int i = 0; i < 200; ++i) input += "1;";
  input += "7m";
  Feed(input);
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(LastEvent().text.size(), 299u);
  EXPECT_EQ(LastEvent().params.size(), 20u);
}

TEST_F(Parser, NumbersKeepTheirLow16Bits) {
  Feed("\x1b[65537m");
  EXPECT_EQ(Values(LastEvent()), (std::vector<uint16_t>{1}));
}

TEST_F(Parser, TextParametersEndAtTheLiteralsThatMayFollow) {
  struct Case {
    std::string input;
    std::u16string text;
  };
  const Case cases[] = {
      {"\x1b]0;title\x07", u"0;title"},
      {"\x1b]2;x\x1b\\", u"2;x"},
      {"\x9d"
       "abc\x9c",
       u"abc"},
      {"\x1b]\x07", u""},
  };
  for (const Case& c : cases) {
    Tiny().Emulation().ClearEvents();
    Feed(c.input);
    ASSERT_FALSE(Events().empty()) << c.input;
    EXPECT_EQ(LastEvent().handler, tiny::kOperatingSystem) << c.input;
    EXPECT_EQ(LastEvent().params[0].text, c.text) << c.input;
  }
}

TEST_F(Parser, TextBeyond511CharactersIsCut) {
  Feed("\x1b]" + std::string(600, 'x') + "\x07");
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(LastEvent().params[0].text, std::u16string(511, u'x'));
}

// A string the host never ends is dropped once it passes its limit, in
// every sequence mode, and what follows is read afresh; one within the limit
// still ends at its terminator.
TEST_F(Parser, AnUnendedStringIsDroppedPastItsLimit) {
  const size_t limit = SequenceCollector::kControlStringLimit;
  const std::u16string erase = Handler(tiny::kEraseDisplay);
  for (int mode = 0; mode <= 5; ++mode) {
    Tiny().Emulation().ClearEvents();
    Session().SetSequenceMode(mode);
    // "0;" and the x's make the string; past the limit the rest is text.
    Feed("\x1b]0;" + std::string(limit - 2, 'x') + "yyy\x1b[2J");
    EXPECT_EQ(Transcript(), u"yy" + erase) << "mode " << mode;
  }
  Tiny().Emulation().ClearEvents();
  Feed("\x1b]" + std::string(limit, 'x') + "\x07");
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(LastEvent().handler, tiny::kOperatingSystem);
}

// After a disconnect the parser reads from its ground state: the text that
// tells of the disconnect is shown even when the host left a string open.
TEST_F(Parser, ADisconnectReturnsTheParserToItsGroundState) {
  Feed("\x1b]0;never ended");
  EXPECT_TRUE(Session().CollectingSequence());
  Session().Message(kEmMsgConnectionState, 0, nullptr);
  Feed("Connection closed");
  EXPECT_EQ(Transcript(), u"Connection closed");
}

TEST_F(Parser, EveryErrorMode) {
  struct Case {
    int mode;
    std::string input;
    std::u16string transcript;
  };
  const std::u16string sgr = Handler(tiny::kSelectGraphic);
  const std::u16string bell = Handler(tiny::kBell);
  const std::u16string erase = Handler(tiny::kEraseDisplay);
  const Case cases[] = {
      // An unknown character after ESC.
      {0, "\x1bQ", u"Q"},
      {1, "\x1bQ", u"\x1bQ"},
      {2, "\x1bQ", u""},
      {3, "\x1bQ", u"Q"},
      {4, "\x1bQ", u""},
      {5, "\x1bQ", u""},
      // A new sequence inside a sequence.
      {0, "\x1b[1;\x1b[2J", u"\x1b[2J"},
      {3, "\x1b[1;\x1b[2J", erase},
      {4, "\x1b[1;\x1b[2J", erase},
      {5, "\x1b[1;\x1b[2J", erase},
      // A control inside a sequence.
      {0, "\x1b[1\x07m", u"\x07m"},
      {1, "\x1b[1\x07m", u"\x1b[1\x07m"},
      {4, "\x1b[1\x07m", bell + sgr},
      {5, "\x1b[1\x07m", sgr},
      // A control that is no sequence of the root.
      {4, "\x1b[1\x01m", sgr},
      // After any error the parser is back at the root.
      {2, "\x1b[1QAB", u"AB"},
      {4, "\x1b[1QAB", u"AB"},
  };
  for (const Case& c : cases) {
    Tiny().Emulation().ClearEvents();
    Session().SetSequenceMode(c.mode);
    Feed(c.input);
    EXPECT_EQ(Transcript(), c.transcript) << "mode " << c.mode << " input " << c.input.substr(1);
  }
}

std::vector<std::u16string>* g_unmatched = nullptr;

TEST_F(Parser, UnmatchedSequenceHandlerTakesTheCharactersInsteadOfTheScreen) {
  std::vector<std::u16string> unmatched;
  g_unmatched = &unmatched;
  Session().SetUnmatchedSequenceHandler(
      0, [](EmulSession&, const char16_t* characters, int32_t count) { g_unmatched->emplace_back(characters, count); });
  Feed("\x1bQ");
  Session().SetSequenceMode(1);
  Feed("\x1bQ");
  EXPECT_EQ(unmatched, (std::vector<std::u16string>{u"Q", u"\x1bQ"}));
  EXPECT_EQ(Transcript(), u"");
  // Restarting, the handler hears of the sequence dropped and the
  // character that broke it, which then starts again from the root.
  unmatched.clear();
  Session().SetSequenceMode(3);
  Feed("\x1bQ\x1b[1\x1b[2J");
  EXPECT_EQ(unmatched, (std::vector<std::u16string>{u"\x1bQ", u"\x1b[1\x1b"}));
  EXPECT_EQ(Transcript(), u"Q" + Handler(tiny::kEraseDisplay));
  g_unmatched = nullptr;
}

TEST_F(Parser, RunsFlushAtTheBufferCapacity) {
  Feed(std::string(4001, 'a'));
  ASSERT_EQ(Events().size(), 2u);
  EXPECT_EQ(Events()[0].text.size(), 4000u);
  EXPECT_EQ(Events()[1].text.size(), 1u);

  char16_t small[5];
  Session().SetTextBuffer(small, 5);
  Tiny().Emulation().ClearEvents();
  Feed("abcdefghij");
  EXPECT_EQ(Events().size(), 3u);
  EXPECT_EQ(Events()[0].text, u"abcd");
  Session().SetTextBuffer(nullptr, 0);
}

// Printable ASCII is widened sixteen bytes at a time; a run must still end
// exactly at the first other byte wherever it falls in a block, and every
// byte before it must arrive as it came.
TEST_F(Parser, TextRunsEndAtTheFirstOtherByteWhereverItFallsInABlock) {
  const std::string text = "The quick brown fox jumps over the lazy dog 0123456789";
  struct Stop {
    std::string bytes;
    std::u16string shown;
  };
  const Stop stops[] = {
      {"\x1b[2J", Handler(tiny::kEraseDisplay)},
      {"\x07", Handler(tiny::kBell)},
      {"\xE9", u"\u00E9"},  // printable beyond ASCII: the run goes on through it
  };
  for (const Stop& stop : stops) {
    for (size_t at = 0; at <= 40; ++at) {
      Tiny().Emulation().ClearEvents();
      const std::string input = text.substr(0, at) + stop.bytes + text.substr(at);
      EXPECT_EQ(Feed(input), static_cast<int32_t>(input.size()));
      std::u16string expected;
      for (size_t i = 0; i < at; ++i) expected += static_cast<char16_t>(text[i]);
      expected += stop.shown;
      for (size_t i = at; i < text.size(); ++i) expected += static_cast<char16_t>(text[i]);
      EXPECT_EQ(Transcript(), expected) << "stop " << static_cast<int>(stop.bytes[0] & 0xFF) << " at " << at;
    }
  }
  // A run buffer with room for fewer than sixteen units takes bytes one by
  // one and still flushes at its capacity.
  char16_t small[9];
  Session().SetTextBuffer(small, 9);
  Tiny().Emulation().ClearEvents();
  Feed(text.substr(0, 20));
  ASSERT_GE(Events().size(), 3u);
  EXPECT_EQ(Events()[0].text, u"The quic");
  Session().SetTextBuffer(nullptr, 0);
}

TEST_F(Parser, Utf8Input) {
  Session().SetUtf8Input(true);
  struct Case {
    std::vector<std::string> chunks;
    std::u16string text;
  };
  const Case cases[] = {
      {{"\xC3\xA9"}, u"\u00E9"},
      {{"\xE2\x82\xAC"}, u"\u20AC"},
      {{"\xE2", "\x82\xAC"}, u"\u20AC"},
      {{"ab\xC3\xA9" "cd"}, u"ab\u00E9cd"},  // plain text around a sequence
      {{"\xF0\x9F\x98\x80"}, u"\uFFFD"},  // beyond U+FFFF
      {{"\xC3"
        "A"},
       u"\uFFFDA"},                     // cut short
      {{"\x80"}, u"\uFFFD"},            // a stray continuation byte
      {{"\xC0\xAF"}, u"\uFFFD\uFFFD"},  // a lead that starts nothing
      {{"\xE0\x80\x80"}, u"\uFFFD"},    // overlong
      {{"\xED\xA0\x80"}, u"\uFFFD"},    // a surrogate
  };
  for (const Case& c : cases) {
    Tiny().Emulation().ClearEvents();
    for (const std::string& chunk : c.chunks) Feed(chunk);
    EXPECT_EQ(Transcript(), c.text);
  }
}

TEST_F(Parser, SetPrintableRangeKeepsSequenceStartsUnprintable) {
  Session().SetPrintableRange(0, -5, 300, 1);
  Feed("\x01\x1b[2J\x07");
  EXPECT_EQ(Transcript(), u"\x01" + Handler(tiny::kEraseDisplay) + Handler(tiny::kBell));
  EXPECT_EQ((*Session().PrintableTable(0))[kEsc], 0);
  EXPECT_EQ(Session().PrintableTable(7), nullptr);
}

std::u16string* g_hooked = nullptr;

TEST_F(Parser, NextCharacterHookTakesOneCharacterInsteadOfTheParser) {
  std::u16string hooked;
  g_hooked = &hooked;
  Session().SetNextCharHook([](EmulSession&, uint8_t c) { *g_hooked += static_cast<char16_t>(c); });
  Feed("\x1b[2J");
  EXPECT_EQ(hooked, std::u16string{kEsc});
  EXPECT_EQ(Transcript(), u"[2J");
  g_hooked = nullptr;
}

TEST_F(Parser, QueuedCharactersComeBeforeHostBytesAndWakeThePoll) {
  EXPECT_EQ(Session().QueueInputChar(u'X'), 0);
  EXPECT_EQ(Tiny().kernel.eventFlags[8], 1);
  Feed("Y");
  EXPECT_EQ(Transcript(), u"XY");
  EXPECT_EQ(Tiny().kernel.eventFlags[8], 0);
  // A whole pasted line fits; the queue refuses only beyond it.
  for (size_t i = 0; i + 1 < EmulSession::kInputQueueUnits; ++i) ASSERT_EQ(Session().QueueInputChar(u'q'), 0);
  EXPECT_EQ(Session().QueueInputChar(u'q'), TE_FAIL);
}

// The emulation tells local input from the host's text by the run's
// source: characters of the input queue and host bytes never share a run.
TEST_F(Parser, ARunHoldsTheCharactersOfOneSource) {
  for (const char16_t c : std::u16string_view(u"ab")) ASSERT_EQ(Session().QueueInputChar(c), TE_OK);
  Feed("cd");
  ASSERT_EQ(Events().size(), 2u);
  EXPECT_EQ(Events()[0].text, u"ab");
  EXPECT_EQ(Events()[0].source, EmulSession::kInputFromQueue);
  EXPECT_EQ(Events()[1].text, u"cd");
  EXPECT_EQ(Events()[1].source, EmulSession::kInputFromHost);
}

TEST_F(Parser, QueuedInputIsTakenOnRequestWithoutHostData) {
  for (const char16_t c : std::u16string_view(u"typed\r")) ASSERT_EQ(Session().QueueInputChar(c), TE_OK);
  EXPECT_EQ(Tiny().kernel.eventFlags[8], 1);
  Session().TakeQueuedInput();
  ASSERT_EQ(Events().size(), 2u);
  EXPECT_EQ(Events()[0].text, u"typed");
  EXPECT_EQ(Events()[0].source, EmulSession::kInputFromQueue);
  EXPECT_EQ(Events()[1].handler, tiny::kCarriageReturn);
  EXPECT_EQ(Tiny().kernel.eventFlags[8], 0);
  Feed("host");
  EXPECT_EQ(Events().back().text, u"host");
}

std::vector<std::string>* g_hookLog = nullptr;

TEST_F(Parser, HooksRunWhereTheyBelong) {
  std::vector<std::string> log;
  g_hookLog = &log;
  Session().SetBeforeDispatchHook([](EmulSession& session, uint16_t handler) {
    g_hookLog->push_back("before " + std::to_string(handler) + " left " + std::to_string(session.HostDataRemaining()));
  });
  Session().SetAfterDispatchHook([](EmulSession&) { g_hookLog->push_back("after"); });
  Session().SetDeferredHook([](EmulSession&) { g_hookLog->push_back("deferred"); });
  Session().SetDeferredDataHook([](EmulSession&, const uint8_t*, uint32_t length, uint64_t extra) {
    g_hookLog->push_back("data " + std::to_string(length) + " " + std::to_string(extra));
  });
  EXPECT_EQ(Tiny().kernel.eventFlags[8], 1);
  Session().DisplayString(reinterpret_cast<const uint8_t*>("\x07xyz"), 4, 9);
  Feed("\x07");
  EXPECT_EQ(log,
            (std::vector<std::string>{"data 4 9", "deferred", "before 0 left 3", "after", "before 0 left 0", "after"}));
  EXPECT_EQ(Tiny().kernel.eventFlags[8], 0);
  g_hookLog = nullptr;
}

// A dispatch hook reads the sequence about to be handled, its characters
// and its parameters, however the parser took it: whole from a block, or a
// character at a time.
TEST_F(Parser, ADispatchHookReadsTheSequenceAboutToBeHandled) {
  std::vector<std::string> log;
  g_hookLog = &log;
  Session().SetBeforeDispatchHook([](EmulSession& session, uint16_t) {
    std::string entry = ql::Utf16ToUtf8(std::u16string(session.CollectedSequence())) + ":";
    const ControlParameters& parameters = session.CollectedParameters();
    for (const uint16_t number : parameters.Numbers()) entry += " " + std::to_string(number);
    if (parameters.privateMarker) entry += " marker " + std::string(1, static_cast<char>(parameters.privateMarker));
    g_hookLog->push_back(entry);
  });
  const std::string input = "\x1b[3;7H\x1b[?25;1h\x1b[;5H\x1b[m";
  const std::vector<std::string> expected = {"\x1b[3;7H: 3 7", "\x1b[?25;1h: 25 1 marker ?", "\x1b[;5H: 0 5",
                                             "\x1b[m: 0"};
  Feed(input);
  EXPECT_EQ(log, expected);
  log.clear();
  for (const char byte : input) Feed(std::string(1, byte));
  EXPECT_EQ(log, expected);
  g_hookLog = nullptr;
}

TEST_F(Parser, DeferredDataHookWaitsWhileOutputIsPending) {
  static int calls;
  calls = 0;
  Tiny().kernel.sendResults.push_back(TE_QUEUED);
  Session().SendString(u"x", EmulSession::kSourceAnswer);
  Session().SetDeferredDataHook([](EmulSession&, const uint8_t*, uint32_t, uint64_t) { ++calls; });
  Feed("");
  EXPECT_EQ(calls, 0);
  Session().Notify(3, 0, 0);
  Feed("");
  EXPECT_EQ(calls, 1);
}

TEST_F(Parser, InputSourceHookSuppliesCharactersFirst) {
  static std::u16string supply;
  supply = u"ab";
  Session().SetInputSourceHook([](EmulSession&) -> uint16_t {
    if (supply.empty()) return 0xFFFF;
    const char16_t c = supply.front();
    supply.erase(0, 1);
    return c;
  });
  Feed("c");
  EXPECT_EQ(Transcript(), u"abc");
  Session().SetInputSourceHook(nullptr);
}

// What a control function changes about where characters come from acts
// from the next host byte on, also between sequences that lie back to back
// in one block of host data: a next-character hook, a queued character, an
// input source and host input turned off.
TEST_F(Parser, AControlFunctionsChangeOfTheInputActsFromTheNextByte) {
  using Change = void (*)(EmulSession& session);
  static std::u16string hooked;
  static int changes;
  const struct {
    const char* name;
    Change change;
    std::u16string transcript;
    int32_t taken;
    std::u16string hooked;
  } cases[] = {
      {"next-character hook",
       [](EmulSession& session) { session.SetNextCharHook([](EmulSession&, uint8_t c) { hooked += c; }); },
       Handler(tiny::kEraseDisplay) + u"[2J" + Handler(tiny::kBell), 9, u"\x1b"},
      {"queued character", [](EmulSession& session) { session.QueueInputChar(u'Q'); },
       Handler(tiny::kEraseDisplay) + u"Q" + Handler(tiny::kEraseDisplay) + Handler(tiny::kBell), 9, u""},
      {"input source",
       [](EmulSession& session) {
         session.SetInputSourceHook([](EmulSession& self) -> uint16_t {
           self.SetInputSourceHook(nullptr);
           return u'S';
         });
       },
       Handler(tiny::kEraseDisplay) + u"S" + Handler(tiny::kEraseDisplay) + Handler(tiny::kBell), 9, u""},
      {"host input off", [](EmulSession& session) { session.EventEnable(kEventFlagHostInput, 0); },
       Handler(tiny::kEraseDisplay), 4, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TinySession tiny;
    ASSERT_EQ(tiny.opened, 0);
    hooked.clear();
    changes = 0;
    static Change change;
    change = c.change;
    // The change comes from the first control function only.
    tiny.session->SetAfterDispatchHook([](EmulSession& session) {
      if (changes++ == 0) change(session);
    });
    EXPECT_EQ(tiny.Feed("\x1b[2J\x1b[2J\x07"), c.taken);
    EXPECT_EQ(tiny.Transcript(), c.transcript);
    EXPECT_EQ(hooked, c.hooked);
  }
}

// A change of the input that the emulation's filter makes at a byte it
// sees (an ESC after a run, met within the pass over a block) acts from that
// byte on, as when each byte comes in a block of its own.
TEST_F(Parser, AFiltersChangeOfTheInputActsAsWhenEachByteComesAlone) {
  using Change = void (*)(EmulSession& session);
  static std::u16string hooked;
  static int changes;
  static Change change;
  const struct {
    const char* name;
    Change change;
    std::u16string hooked;
  } cases[] = {
      {"next-character hook",
       [](EmulSession& session) { session.SetNextCharHook([](EmulSession&, uint8_t c) { hooked += c; }); }, u"\x1b"},
      {"queued character", [](EmulSession& session) { session.QueueInputChar(u'Q'); }, u""},
      {"input source",
       [](EmulSession& session) {
         session.SetInputSourceHook([](EmulSession& self) -> uint16_t {
           self.SetInputSourceHook(nullptr);
           return u'S';
         });
       },
       u""},
      {"host input off", [](EmulSession& session) { session.EventEnable(kEventFlagHostInput, 0); }, u""},
  };
  ql::EmModuleDescriptor filtering = tiny::Descriptor();
  filtering.EmSwitchFilterChar = true;
  ql::PrintableTable text{};
  for (unsigned c = 0x20; c < 0x7F; ++c) text[c] = 1;
  const std::string stream = "AB\x1b[2J\x1b[2JC\x07";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    change = c.change;
    std::u16string transcripts[2];
    int32_t taken[2] = {0, 0};
    for (const bool whole : {true, false}) {
      TinySession tiny(filtering);
      ASSERT_EQ(tiny.opened, 0);
      tiny.Emulation().filterPasses = true;
      tiny.session->SetFilterPassTable(&text);
      hooked.clear();
      changes = 0;
      // The change comes from the filter's first character only.
      tiny.Emulation().onFilter = [](EmulSession& session) {
        if (changes++ == 0) change(session);
      };
      if (whole) {
        taken[whole] = tiny.Feed(stream);
      } else {
        for (const char byte : stream) taken[whole] += tiny.Feed(std::string(1, byte));
      }
      transcripts[whole] = tiny.Transcript();
      EXPECT_EQ(hooked, c.hooked) << "whole " << whole;
      EXPECT_GT(tiny.Emulation().filtered, 0);
      tiny.session->SetFilterPassTable(nullptr);
    }
    EXPECT_EQ(transcripts[true], transcripts[false]);
    EXPECT_EQ(taken[true], taken[false]);
  }
}

TEST_F(Parser, SequenceTablesAreSelectedByTheEmulation) {
  Feed(
      "\x1bZ\x1bY!*\x1b"
      "A\x1b<\x1b"
      "A");
  EXPECT_EQ(Transcript(), Handler(tiny::kEnterTable1) + Handler(tiny::kDirectAddress) + Handler(tiny::kCursorUp) +
                              Handler(tiny::kLeaveTable1) + u"A");
  EXPECT_EQ(Values(Events()[1]), (std::vector<uint16_t>{u'!', u'*'}));
  EXPECT_EQ(Session().CurrentSequenceTable(), 0);
  EXPECT_EQ(Session().SelectSequenceTable(2), 0);
  EXPECT_EQ(Session().CurrentSequenceTable(), 0);
}

// The plain sequences the session takes whole from a block of host data
// (controls alone, ESC with a letter, ESC ( and its character, ESC Y with
// its row and column, ESC [ sequences) call the same handlers with the same
// records as when each byte comes in a block of its own, where the
// collector walks them: the same runs around them, in both tables, cut
// short at the end of the data, and next to sequences that do not fit,
// with and without a filter that sees their first bytes.
TEST_F(Parser, PlainSequencesTakenWholeCallWhatTheyCallByteByByte) {
  const std::string streams[] = {
      "AB\x1b" "7\n\t\bC\x07\x1b" "D\x0b\r",
      "\x1b(B\x1b(0x\x1b(\x1b(\x1b(\n\x1b(\xff",
      "\x1bZ\x1bY!!C\x1bY\x1f\x7f\x1bY\x1b\x1b\x1b" "A\x07\x1bY" "ab\x1b<D",
      "\x1bZ\x1bY!\x1b<\x1b" "A",
      "\x1b[3;4H\x1b[?25h\x1b(B\x1b[m\x1b" "7\x1bQ\x1b(",
      "\x1bZ\x1bY",
  };
  // The events, the runs between two control functions joined.
  const auto events = [](const std::vector<Event>& all) {
    std::vector<Event> joined;
    for (const Event& event : all) {
      if (event.handler == -1 && !joined.empty() && joined.back().handler == -1) {
        joined.back().text += event.text;
        continue;
      }
      joined.push_back(event);
    }
    return joined;
  };
  const auto describe = [](const std::vector<Event>& list) {
    std::u16string text;
    for (const Event& event : list) {
      text += u"<" + ql::ToString(event.handler) + u" " + event.text + u" n";
      for (uint16_t number : event.numbers) text += u" " + ql::ToString(number);
      text += u" g" + ql::ToString(event.given) + u" j" + ql::ToString(event.joined) + u" m" +
              ql::ToString(event.privateMarker) + u" r";
      for (const Param& param : event.params)
        text += u" " + ql::ToString(param.kind) + u":" + ql::ToString(param.value) + u"@" + ql::ToString(param.start) +
                u"+" + ql::ToString(param.length) + param.text;
      text += u" i" + event.intermediates + u">";
    }
    return ql::Utf16ToUtf8(text);
  };
  // Also behind a filter that sees every control but passes printable ASCII
  // by its table, so that each sequence's first byte meets the filter and
  // the rest does not.
  ql::EmModuleDescriptor filtering = tiny::Descriptor();
  filtering.EmSwitchFilterChar = true;
  ql::PrintableTable text{};
  for (unsigned c = 0x20; c < 0x7F; ++c) text[c] = 1;
  for (const bool filter : {false, true}) {
    for (const std::string& stream : streams) {
      TinySession whole(filter ? filtering : tiny::Descriptor());
      TinySession bytes(filter ? filtering : tiny::Descriptor());
      ASSERT_EQ(whole.opened, 0);
      ASSERT_EQ(bytes.opened, 0);
      for (TinySession* session : {&whole, &bytes}) {
        session->Emulation().filterPasses = true;
        if (filter) session->session->SetFilterPassTable(&text);
      }
      whole.Feed(stream);
      for (const char byte : stream) bytes.Feed(std::string(1, byte));
      const std::vector<Event> taken = events(whole.Emulation().Events());
      const std::vector<Event> walked = events(bytes.Emulation().Events());
      EXPECT_EQ(describe(taken), describe(walked)) << ::testing::PrintToString(stream) << ", filter " << filter;
      EXPECT_EQ(whole.Emulation().filtered, bytes.Emulation().filtered) << ::testing::PrintToString(stream);
      if (filter) {
        EXPECT_GT(whole.Emulation().filtered, 0) << ::testing::PrintToString(stream);
      }
      for (TinySession* session : {&whole, &bytes}) session->session->SetFilterPassTable(nullptr);
    }
  }
}

TEST_F(Parser, HostBytesWaitWhileHostInputIsOff) {
  Session().EventEnable(kEventFlagHostInput, 0);
  EXPECT_EQ(Feed("ABC"), 0);
  Session().EventEnable(kEventFlagHostInput, 1);
  EXPECT_EQ(Feed("ABC"), 3);
  EXPECT_EQ(Transcript(), u"ABC");
}

TEST(ParserSwitches, WithoutWriteTextRunsAreNotWritten) {
  ql::testing::TempHome home;
  ql::EmModuleDescriptor quiet = tiny::Descriptor();
  quiet.EmSwitchWriteText = false;
  TinySession tiny(quiet);
  EXPECT_EQ(tiny.Feed("AB\x07"
                      "CD\x1bQ"),
            7);
  EXPECT_EQ(tiny.Transcript(), Handler(tiny::kBell));
  EXPECT_EQ(tiny.kernel.Line(0), u"");
}

TEST(ParserSwitches, FilterCharLeftAtItsDefaultDropsEverything) {
  ql::testing::TempHome home;
  ql::EmModuleDescriptor filtered = tiny::Descriptor();
  filtered.EmSwitchFilterChar = true;
  TinySession tiny(filtered);
  EXPECT_EQ(tiny.Feed("AB\x07"), 3);
  EXPECT_EQ(tiny.Transcript(), u"");
}

}  // namespace

}  // namespace ql::emulation::test
