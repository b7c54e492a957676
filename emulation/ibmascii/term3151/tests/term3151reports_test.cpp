// The replies to the host's questions byte for byte, the setup groups
// built from the settings and written back, and what each group's writes
// change: the operating mode with the alternative-mode box, the edit, scroll
// and send choices, the line codes and the turnaround character, the
// continuation and operation bytes, and bytes beyond a group's size.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/kernelerrors.h"
#include "term3151/term3151keys.h"
#include "term3151harness.h"
#include "text/utf16.h"

namespace ql::term3151::test {
namespace {

using T = TTerm3151Properties;

// The reply to ESC g 7 without its ESC g 7 and its turnaround.
std::string GroupBytes(Term3151Harness& t, char group) {
  // Replies pile up in the kernel's sent text, so it is emptied first and the text cut below
  // belongs to this one question.
  t.Kernel().sent.clear();
  t.Feed(std::string("\x1b") + group + "7");
  const std::string& sent = t.Sent();
  // A reply holds ESC, the group, 7 and the turnaround even with no group bytes. Anything shorter
  // returns an empty string, which keeps size() - 4 from wrapping round. Example: the 7-byte reply
  // ESC & 7 0x20 0x2C 0x40 CR gives substr(3, 3), the three group bytes.
  if (sent.size() < 4) return {};
  return sent.substr(3, sent.size() - 4);
}

// Asks one question per case and compares the whole reply, turnaround included. Numbers travel
// offset by 0x20: row 2, column 5 comes back as ESC Y 0x22 0x25.
TEST(Term3151Reports, TheRepliesByteForByte) {
  struct Case {
    // Shown by SCOPED_TRACE, since the cases share one test body and a failure would otherwise not
    // say which case it was.
    const char* name;
    // Runs before the question and may be empty, which stands for a terminal with its constructed
    // settings.
    std::function<void(Term3151Harness&)> prepare;
    std::string ask;
    std::string reply;
  };
  // The literals are split after \x1b where a hex digit follows, because a hex escape runs on as
  // far as it can: "\x1b5" would be one character. The reply that contains NUL is built with an
  // explicit length of 5, as a plain literal would end at the NUL.
  const Case cases[] = {
      {"ESC 5 at row 2, column 5", [](Term3151Harness& t) { t.Feed(At(2, 5)); }, "\x1b" "5",
       "\x1bY\x22\x25\r"},
      {"ESC 6: the status bytes", nullptr, "\x1b" "6", "\x1b" "6\x20\x40\r"},
      {"ESC 7: ESC SP and the status bytes", nullptr, "\x1b" "7", "\x1b\x20\x20\x40\r"},
      {"ESC ! 6 with an empty TerminalID", nullptr, "\x1b!6", "\x1b!6\x1b" "6\r"},
      {"ESC ! 6 with a TerminalID",
       [](Term3151Harness& t) { ASSERT_EQ(t.SetText(u"TerminalID", u"T42"), TE_OK); }, "\x1b!6",
       "\x1b!6T42\x1b" "6\r"},
      {"ESC SP 6: the first character of ModelResponse", nullptr, "\x1b 6", "\x1b 6T\r"},
      {"ESC SP 6 with an empty ModelResponse sends NUL",
       [](Term3151Harness& t) { ASSERT_EQ(t.SetText(u"ModelResponse", u""), TE_OK); }, "\x1b 6",
       std::string("\x1b 6\0\r", 5)},
      {"ESC QM 6: XTModelResponse", nullptr, "\x1b\"6", "\x1b\"6&(! B\r"},
      {"ESC QM 6 takes the first 7 of a longer XTModelResponse",
       [](Term3151Harness& t) { ASSERT_EQ(t.SetText(u"XTModelResponse", u"ABCDEFGHIJ"), TE_OK); }, "\x1b\"6",
       "\x1b\"6" "ABCDEFG\r"},
      {"in Block mode ESC SP 7 answers 0x42",
       [](Term3151Harness& t) { ASSERT_EQ(t.SetInteger(u"OperatingMode", T::kBlockMode), TE_OK); }, "\x1b 7",
       "\x1b 7\x42\r"},
      {"ESC % 7: the aux port group as constructed", nullptr, "\x1b%7", "\x1b%7\x2e\x28\x23\x41\r"},
      {"ESC & 7: the stored group as constructed", nullptr, "\x1b&7", "\x1b&7\x20\x2c\x40\r"},
      {"ESC $ 7: the line codes of a reset and the CR code", nullptr, "\x1b$7", "\x1b$7\x2e\x38\x31\x5d\r"},
      {"the turnaround character ends every reply",
       [](Term3151Harness& t) { ASSERT_EQ(t.SetInteger(u"TurnaroundCh", 3), TE_OK); }, "\x1b" "6",
       "\x1b" "6\x20\x40\x03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new terminal per case, so a setting made by one prepare can't colour the next reply.
    Term3151Harness t;
    if (c.prepare) c.prepare(t);
    // Cleared after prepare, which also feeds the terminal, so that what is compared below is the
    // answer to c.ask alone.
    t.Kernel().sent.clear();
    t.Feed(c.ask);
    EXPECT_EQ(t.Sent(), c.reply);
    EXPECT_EQ(t.StatusLine().find("SENDING"), std::string::npos) << "the message goes with the reply";
  }
}

// Round trip per group: read it with 7, write the same bytes with 9, read again. The bytes must
// match, and the settings must equal those of a second terminal prepared alike. The second
// terminal is needed because a wrong write could change a setting that the written group itself
// does not report.
TEST(Term3151Reports, EveryGroupBuiltFromItsSettingsIsWrittenBackUnchanged) {
  struct Case {
    const char* name;
    std::function<void(Term3151Harness&)> prepare;
  };
  // Three starting points, so the round trip is not proved for the constructed values alone. Block
  // mode has its own case because the changed settings already use up OperatingMode for Char.
  const Case cases[] = {
      {"defaults", nullptr},
      {"changed settings",
       [](Term3151Harness& t) {
         ASSERT_EQ(t.SetInteger(u"OperatingMode", T::kCharMode), TE_OK);
         ASSERT_EQ(t.SetFlag(u"ForceInsLine", false), TE_OK);
         ASSERT_EQ(t.SetInteger(u"EnterKey", 1), TE_OK);
         ASSERT_EQ(t.SetFlag(u"EnableTransparent", false), TE_OK);
         ASSERT_EQ(t.SetInteger(u"NewLineKey", 1), TE_OK);
         ASSERT_EQ(t.SetInteger(u"Scroll", T::kScrollLoop), TE_OK);
         ASSERT_EQ(t.SetFlag(u"LineWrap", true), TE_OK);
         ASSERT_EQ(t.SetFlag(u"AutoLF", true), TE_OK);
         ASSERT_EQ(t.SetInteger(u"TabKey", T::kTabByColumn), TE_OK);
         ASSERT_EQ(t.SetInteger(u"ReturnKey", 1), TE_OK);
         ASSERT_EQ(t.SetInteger(u"InsertKey", 1), TE_OK);
         ASSERT_EQ(t.SetFlag(u"SendNull", true), TE_OK);
         ASSERT_EQ(t.SetFlag(u"LockKeepMDT", false), TE_OK);
         ASSERT_EQ(t.SetInteger(u"SendDataFormat", 1), TE_OK);
         // Differs from the 13 (CR) that replies end with by default. GroupBytes still works, as
         // it cuts off the last byte whatever its value.
         ASSERT_EQ(t.SetInteger(u"TurnaroundCh", 4), TE_OK);
       }},
      {"Block mode", [](Term3151Harness& t) { ASSERT_EQ(t.SetInteger(u"OperatingMode", T::kBlockMode), TE_OK); }},
  };
  for (const Case& c : cases) {
    // The seven group characters that ESC g 7 and ESC g 9 take. Each gets a new pair of terminals,
    // so one group's write can't hide the effect of another's.
    for (const char group : std::string(" !\"#$%&")) {
      SCOPED_TRACE(std::string(c.name) + ", group '" + group + "'");
      Term3151Harness t;
      if (c.prepare) c.prepare(t);
      // The same settings, never written to.
      Term3151Harness reference;
      if (c.prepare) c.prepare(reference);
      const T& before = reference.Terminal();
      const std::string bytes = GroupBytes(t, group);
      // An empty result would make the write below a bare ESC g 9 and the comparison meaningless,
      // so the test stops here.
      ASSERT_FALSE(bytes.empty());
      // No length is sent. The reply's last byte ends the write by itself: it lies in 0x40-0x5F,
      // while the bytes before it lie in 0x20-0x3F, as in 0x2E 0x38 0x31 0x5D for the $ group.
      t.Feed(std::string("\x1b") + group + "9" + bytes);
      EXPECT_EQ(GroupBytes(t, group), bytes);
      const T& after = t.Terminal();
      EXPECT_EQ(after.OperatingMode, before.OperatingMode);
      EXPECT_EQ(after.ForceInsLine, before.ForceInsLine);
      EXPECT_EQ(after.EnterKey, before.EnterKey);
      // No prepare sets ForceInsChar or, below, LFchar. They are compared so that a write which
      // disturbs them on the way is noticed.
      EXPECT_EQ(after.ForceInsChar, before.ForceInsChar);
      EXPECT_EQ(after.EnableTransparent, before.EnableTransparent);
      EXPECT_EQ(after.NewLineKey, before.NewLineKey);
      EXPECT_EQ(after.Scroll, before.Scroll);
      EXPECT_EQ(after.LineWrap, before.LineWrap);
      EXPECT_EQ(after.AutoLF, before.AutoLF);
      EXPECT_EQ(after.LFchar, before.LFchar);
      EXPECT_EQ(after.InsertKey, before.InsertKey);
      EXPECT_EQ(after.TabKey, before.TabKey);
      EXPECT_EQ(after.ReturnKey, before.ReturnKey);
      EXPECT_EQ(after.SendNull, before.SendNull);
      EXPECT_EQ(after.LockKeepMDT, before.LockKeepMDT);
      EXPECT_EQ(after.SendDataFormat, before.SendDataFormat);
      EXPECT_EQ(after.TurnaroundCh, before.TurnaroundCh);
      // Writing back the mode group must not be taken for a request for an alternative mode, which
      // would open a box.
      EXPECT_TRUE(t.Kernel().queries.empty());
      EXPECT_EQ(t.Line(0), "") << "no byte shows as text";
    }
  }
}

// Bits 0-1 of the first byte choose the mode: 1 Char, 2 Block, 0 Echo, 3 no change. Bits 2-4 ask
// for an alternative mode. When they are all set, as in 0x3C (binary 0011 1100), the second byte
// decides: low bits 1 open no box, low bits 2 open it. In 0x3C bits 0-1 are 0, hence Echo.
TEST(Term3151Reports, TheModeGroupAndTheAlternativeModeBox) {
  struct Case {
    const char* name;
    std::string bytes;
    int32_t mode;
    bool box;
  };
  const Case cases[] = {
      {"0x41: Char, no box", "\x41", T::kCharMode, false},
      {"0x42: Block", "\x42", T::kBlockMode, false},
      {"0x45: bits 2-4 are 1: the box, and Char", "\x45", T::kCharMode, true},
      {"0x3C 0x41: bits 2-4 all set, byte 2's low bits 1: Echo, no box", "\x3c\x41", T::kEchoMode, false},
      {"0x3C 0x42: byte 2's low bits 2: the box", "\x3c\x42", T::kEchoMode, true},
      {"0x43: mode bits 3 leave the mode", "\x43", T::kCharMode, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Term3151Harness t;
    // A known start: Block and Echo then show as a change, and 0x43 has a mode to leave alone.
    ASSERT_EQ(t.SetInteger(u"OperatingMode", T::kCharMode), TE_OK);
    // The trailing x marks the end of the write. If a group byte were left over it would show
    // before the x; if the write took too much, the x would be missing.
    t.Feed("\x1b 9" + c.bytes + "x");
    EXPECT_EQ(t.Terminal().OperatingMode, c.mode);
    // Fatal on a mismatch, because queries[0] is read next.
    ASSERT_EQ(t.Kernel().queries.size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(t.Kernel().queries[0].first,
                u"The host has requested an alternative terminal mode. Please choose another emulation.");
      EXPECT_EQ(t.Kernel().queries[0].second, u"TERM3151 Emulation");
    }
    // Padded to five characters, the width of the mode field that starts at status column 1.
    const char* shown = c.mode == T::kCharMode ? "CHAR " : c.mode == T::kBlockMode ? "BLOCK" : "ECHO ";
    EXPECT_EQ(t.StatusLine().substr(1, 5), shown);
    EXPECT_EQ(t.Line(0), "x") << "the write took only its bytes";
  }
}

TEST(Term3151Reports, AWrittenTurnaroundEndsTheNextReplies) {
  Term3151Harness t;
  // 3 is chosen because CR is the default: the later change to 13 would otherwise not be visible.
  ASSERT_EQ(t.SetInteger(u"TurnaroundCh", 3), TE_OK);
  // Code 0x5C stands for 3 here and 0x5D for 13, so the write below differs from this reply in its
  // last byte alone and leaves the line codes as they are.
  ASSERT_EQ(GroupBytes(t, '$'), "\x2e\x38\x31\x5c");
  t.Feed("\x1b$9\x2e\x38\x31\x5d");
  EXPECT_EQ(t.Terminal().TurnaroundCh, 13);
  // GroupBytes left its own reply in the sent text.
  t.Kernel().sent.clear();
  t.Feed("\x1b" "6");
  EXPECT_EQ(t.Sent(), "\x1b" "6\x20\x40\r");
}

// Each case writes one group on a new terminal and looks at the settings, the key strings or the
// group read back. Reading back matters for the & group, whose cases are judged by its bytes
// alone.
TEST(Term3151Reports, GroupWritesChangeTheirSettings) {
  struct Case {
    const char* name;
    std::string write;
    std::function<void(Term3151Harness&)> check;
  };
  // The operation cases start from the constructed & group, 0x20 0x2C 0x40. OR with 0x21 gives
  // 0x20 | 0x21 = 0x21. AND with 0x30 0x28 gives 0x20 & 0x30 = 0x20 and 0x2C & 0x28 = 0x28.
  // Replacing with 0x31 gives 0x31. Group bytes for which no operand was sent keep their value.
  // The closing 0x60, 0x61 or 0x62 carries the operation and is not stored.
  const Case cases[] = {
      {"\"!\": the insert, Enter and Newline choices and EnableTransparent from its own bit", "\x1b!9\x28\x48",
       [](Term3151Harness& t) {
         EXPECT_FALSE(t.Terminal().ForceInsLine);
         EXPECT_EQ(t.Terminal().EnterKey, 0);
         EXPECT_FALSE(t.Terminal().ForceInsChar);
         EXPECT_FALSE(t.Terminal().EnableTransparent);
         EXPECT_EQ(t.Terminal().NewLineKey, 1);
       }},
      {"QM: Loop, wrap, Auto LF, LF as CR with the LF key's CR LF, the power-on scroll and the keys",
       "\x1b\"9\x27\x47",
       [](Term3151Harness& t) {
         EXPECT_EQ(t.Terminal().Scroll, T::kScrollLoop);
         EXPECT_TRUE(t.Terminal().LineWrap);
         EXPECT_TRUE(t.Terminal().AutoLF);
         EXPECT_EQ(t.Terminal().LFchar, 1);
         // The LF choice reaches beyond the setting: it also rewrites the string that the line
         // feed key sends.
         EXPECT_EQ(t.KeyString(kKeyLineFeed, false), u"\r\n");
         EXPECT_EQ(t.Terminal().InsertKey, 1);
         EXPECT_EQ(t.Terminal().TabKey, T::kTabByColumn);
         EXPECT_EQ(t.Terminal().ReturnKey, 1);
         // Byte 2 said Loop for the power-on scroll: a reset restores it.
         t.Feed("\x1b S");
         EXPECT_EQ(t.Terminal().Scroll, T::kScrollLoop);
       }},
      {"\"#\": bit 3 exchanges the Send keys' strings, SendNull from bit 2, the MDT and format bits",
       "\x1b#9\x48",
       [](Term3151Harness& t) {
         // The loop below stores "page" under Send and "line" under SendLine, so finding them the
         // other way round proves the exchange.
         EXPECT_EQ(t.KeyString(kKeySend, false), u"line");
         EXPECT_EQ(t.KeyString(kKeySendLine, false), u"page");
         EXPECT_FALSE(t.Terminal().SendLineOption) << "the option itself stays";
         // 0x48 is binary 0100 1000, so bit 2 is clear while SendNull is expected to be on: the
         // bit counts inverted.
         EXPECT_TRUE(t.Terminal().SendNull);
         EXPECT_FALSE(t.Terminal().LockKeepMDT);
         EXPECT_EQ(t.Terminal().SendDataFormat, 0);
       }},
      {"\"$\": two stop bits, speed index 1, 7 bits odd, the fourth value, ETX", "\x1b$9\x38\x33\x30\x5c",
       [](Term3151Harness& t) {
         const Term3151::LineCodes& line = t.Terminal().Line();
         EXPECT_EQ(line.stopBits, 2);
         EXPECT_EQ(line.speedIndex, 1);
         EXPECT_EQ(line.wordLength, 2);
         EXPECT_EQ(line.parity, 2);
         EXPECT_EQ(line.fourth, 1);
         EXPECT_EQ(t.Terminal().TurnaroundCh, 3);
         // Reading the group again shows that the decoded line codes encode to the bytes they came
         // from.
         EXPECT_EQ(GroupBytes(t, '$'), "\x38\x33\x30\x5c");
       }},
      {"\"$\" byte 3 bit 2 is speed index 6, as the group reports it", "\x1b$9\x2e\x38\x35\x5d",
       [](Term3151Harness& t) {
         EXPECT_EQ(t.Terminal().Line().speedIndex, 6);
         // Byte 1 comes back as 0x20, not as the 0x2E that was written: speed index 6 is reported
         // by bit 2 of byte 3 (0x35) with byte 1's low bits clear.
         EXPECT_EQ(GroupBytes(t, '$'), "\x20\x38\x35\x5d");
       }},
      {"an operation byte ORs the bytes before it into the group", "\x1b&9\x21\x61",
       [](Term3151Harness& t) { EXPECT_EQ(GroupBytes(t, '&'), "\x21\x2c\x40"); }},
      {"an operation byte ANDs", "\x1b&9\x30\x28\x62",
       [](Term3151Harness& t) { EXPECT_EQ(GroupBytes(t, '&'), "\x20\x28\x40"); }},
      {"operation 0 replaces", "\x1b&9\x31\x60",
       [](Term3151Harness& t) { EXPECT_EQ(GroupBytes(t, '&'), "\x31\x2c\x40"); }},
      {"bytes beyond the group's size are taken and dropped", "\x1b&9\x21\x22\x23\x24\x25\x41",
       [](Term3151Harness& t) {
         // The & group holds three bytes, so 0x21 0x22 0x23 are kept, and 0x24, 0x25 and the
         // closing 0x41 are dropped.
         EXPECT_EQ(GroupBytes(t, '&'), "\x21\x22\x23");
         EXPECT_EQ(GroupBytes(t, '%'), "\x2e\x28\x23\x41") << "nothing lands in another group";
         EXPECT_EQ(t.Line(0), "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Term3151Harness t;
    // Two different, known strings, stored before the write because the Send exchange works on
    // what the keys hold at that moment.
    t.Session().StoreKeyString(kKeySend, u"page", 4);
    t.Session().StoreKeyString(kKeySendLine, u"line", 4);
    t.Feed(c.write);
    c.check(t);
  }
}

// A group write changes the running mode but not the configured one. The two have to be kept
// apart, or ESC SP S could not bring Char back.
TEST(Term3151Reports, AFullResetRestoresTheConfiguredModeAfterAGroupWrite) {
  Term3151Harness t;
  ASSERT_EQ(t.SetInteger(u"OperatingMode", T::kCharMode), TE_OK);
  t.Feed("\x1b 9\x42");
  // Without this the last checks would also pass if the write had done nothing.
  ASSERT_EQ(t.Terminal().OperatingMode, T::kBlockMode);
  t.Feed("\x1b S");
  EXPECT_EQ(t.Terminal().OperatingMode, T::kCharMode);
  EXPECT_EQ(t.StatusLine().substr(1, 5), "CHAR ");
}

}  // namespace
}  // namespace ql::term3151::test
