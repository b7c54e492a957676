// Transmissions and reports: the page, line and field reads with their
// separators, addresses and attribute codes, the MDT lock, a page too long
// for one poll leaving in slices, and the replies to ESC 5, ESC 6, ESC ! 6
// and ESC x 7.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "api/eventflags.h"
#include "term3164harness.h"

namespace ql::term3164 {
namespace test {
namespace {

using Properties = TTerm3164Properties;

// Feeding an empty string gives the terminal a poll without any host bytes, which lets a waiting
// transfer or key go on.
void Poll(Term3164Harness& t) { t.Feed(""); }

// Polls until nothing more leaves (each poll takes one slice of 80).
void Drain(Term3164Harness& t) {
  // The limit of 1000 polls turns a transfer that never ends into a failed expectation instead of
  // a hanging test.
  for (int32_t i = 0; i < 1000 && t.Terminal().TransferRunning(); ++i) Poll(t);
}

TEST(Term3164Transmit, EmptyUnformattedPage) {
  Term3164Harness t;
  // The literal is split because a hex escape takes every hex digit that follows: "\x1b8" would be
  // one character, not ESC and 8.
  t.Feed("\x1b" "8");
  Drain(t);
  // The blank rows send no text, which leaves the 23 separators between 24 rows and the closing
  // carriage return.
  EXPECT_EQ(t.Sent(), std::string(23, '\x1e') + "\r");

  Term3164Harness nul;
  ASSERT_EQ(nul.SetFlag(u"SendNull", true), 0);
  nul.Feed("\x1b" "8");
  Drain(nul);
  // With SendNull the empty cells go out as spaces, 24 * 80 = 1920 of them, and no row separators
  // are sent.
  EXPECT_EQ(nul.Sent(), std::string(24 * 80, ' ') + "\r");
}

TEST(Term3164Transmit, RowSeparatorByTurnaround) {
  Term3164Harness t;
  ASSERT_EQ(t.SetInteger(u"TurnaroundCh", 2), 0);
  t.Feed(At(0, 0) + "a" + At(1, 0) + "b" + "\x1b" "8");
  Drain(t);
  std::string rows = "a\r\nb";
  // The separator between a and b is already in the string. Rows 2 to 23 add 22 more, making 23.
  for (int32_t i = 2; i < 24; ++i) rows += "\r\n";
  EXPECT_EQ(t.Sent(), rows + "\x03");
}

TEST(Term3164Transmit, HeldBackBlanks) {
  Term3164Harness t;
  t.Feed("AB" + At(0, 5) + "C" + "\x1b!8");
  // The three blanks in columns 2 to 4 are sent because C follows them. Those after C have nothing
  // behind them and are dropped.
  EXPECT_EQ(t.Sent(), "AB   C\r");
  EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{1, 0}));
}

TEST(Term3164Transmit, CharacterAttributeCodes) {
  Term3164Harness t;
  t.Feed(CharacterAttribute("A") + "x" + "\x1b$4" + "y" + "\x1b!8");
  // The codes come back at the cells where the attribute changes, in the form in which the host
  // sent them.
  EXPECT_EQ(t.Sent(), "\x1b" "4Ax\x1b$4y\r");
}

TEST(Term3164Transmit, ModifiedFieldsWithAddressesAndTheMdtLock) {
  Term3164Harness t;
  t.SetInteger(u"OperatingMode", Properties::kBlockMode);
  t.Feed(At(3, 4) + Field("@") + At(3, 20) + Field(" B") + At(10, 4) + Field("@") + At(10, 20) + Field(" B"));
  // PlaceCursor counts from 1, so (4, 6) is cell (3, 5), the first one after the field attribute
  // at (3, 4).
  ASSERT_EQ(t.PlaceCursor(4, 6), 0);
  t.Type(u"ab");
  Poll(t);
  ASSERT_EQ(t.PlaceCursor(11, 6), 0);
  t.Type(u"cd");
  Poll(t);
  // Discards whatever was sent so far, so that the comparison below covers the Send key alone.
  t.Kernel().sent.clear();
  t.PressKey(kKeySend);
  Poll(t);
  // Row and column are each sent as one character, offset by 32: cell (3, 5) becomes 0x23 0x25,
  // that is "#%". The fields opened at column 20 were not typed into and do not appear.
  const std::string first = "\x1bX" + std::string{static_cast<char>(3 + 32), static_cast<char>(5 + 32)} + "ab";
  const std::string second = "\x1bX" + std::string{static_cast<char>(10 + 32), static_cast<char>(5 + 32)} + "cd";
  EXPECT_EQ(t.Sent(), first + second + "\r");
  EXPECT_TRUE(t.Terminal().MdtLockPending());
  EXPECT_NE(t.StatusLine().find("KEYS LOCKED"), std::string::npos);
  // The cursor stays where it was while the lock is pending. It goes home with Reset, checked
  // below.
  EXPECT_NE(t.Terminal().Cursor(), (PagePosition{0, 0}));
  // Every key but Reset rings; Reset clears the MDTs and moves home.
  t.Type(u"z");
  EXPECT_EQ(t.Sent(), first + second + "\r");
  t.PressKey(kKeyReset);
  Poll(t);
  EXPECT_FALSE(t.Terminal().MdtLockPending());
  EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{0, 0}));
  t.Kernel().sent.clear();
  t.Feed("\x1b" "8");
  // With the MDTs cleared no field counts as modified, so the read consists of its closing
  // carriage return.
  EXPECT_EQ(t.Sent(), "\r");
}

TEST(Term3164Transmit, MustEnterFieldStopsSend) {
  Term3164Harness t;
  // The flags byte "D": must enter.
  t.Feed(At(2, 0) + Field(" D") + At(4, 0) + Field(" B") + At(0, 0) + "\x1b" "8");
  EXPECT_EQ(t.Sent(), "");
  // The refused read puts the cursor on the first cell of the field that must be entered, just
  // after its attribute at (2, 0).
  EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{2, 1}));
}

TEST(Term3164Transmit, ReadAllRefusedFromTheKeyboard) {
  Term3164Harness t;
  // F1 made local by the host, then given ESC # 8 by the user.
  t.SetInteger(u"OperatingMode", Properties::kBlockMode);
  // After ESC ! = the first "!" picks F1 and the second makes it local. The text x is then
  // replaced below, while the key stays local.
  t.Feed("\x1b!=!!x\x1b=");
  t.Session().StoreKeyString(kKeyF1, u"\x1b#8", 3);
  t.PressKey(kKeyF1);
  Poll(t);
  EXPECT_NE(t.StatusLine().find("INVALID KEY"), std::string::npos);
  EXPECT_EQ(t.Sent(), "");
}

TEST(Term3164Transmit, LongAddressBeyondRow94) {
  Term3164Harness t;
  // A page of 120 rows behind the 24-row window; the flags byte "A" sets
  // the field's MDT.
  t.Feed(Pages({96, 80, 1}));
  ASSERT_EQ(t.Terminal().PartitionAt(0).pageRows, 96);
  // Row 95 is the last of the 96. The short form would need 95 + 32 = 127, which is DEL, so both
  // the address sent here and the one in the reply use the long form, two characters for each
  // number.
  t.Feed("\x1by" + Long(95) + Long(4) + Field(" A") + "q" + "\x1by" + Long(95) + Long(20) + Field(" B"));
  t.Kernel().sent.clear();
  t.Feed("\x1b" "8");
  Drain(t);
  EXPECT_EQ(t.Sent(), "\x1bx" + Long(95) + Long(5) + "q\r");
}

TEST(Term3164Transmit, FullPageLeavesInSlicesWithHostInputPaused) {
  Term3164Harness t;
  std::string page;
  // The last row's last cell stays empty: a character there would scroll.
  for (int32_t row = 0; row < 24; ++row)
    page += At(row, 0) + CharacterAttribute(row % 2 ? "A" : "B") + std::string(row == 23 ? 79 : 80, 'a' + row % 26);
  t.Feed(page + "\x1b" "8");
  const size_t first = t.Sent().size();
  // The first slice leaves during the poll that reads the request, before the loop below polls
  // again.
  EXPECT_EQ(first, 80u);
  EXPECT_TRUE(t.Terminal().TransferRunning());
  // The host input flag stays clear while the transfer runs and is set again once it has ended, as
  // checked after the loop.
  EXPECT_FALSE((t.Kernel().eventFlags[kEventFlagHostInput] != 0));
  size_t polls = 0;
  while (t.Terminal().TransferRunning() && polls < 1000) {
    const size_t before = t.Sent().size();
    Poll(t);
    ++polls;
    EXPECT_LE(t.Sent().size() - before, 80u);
  }
  EXPECT_FALSE(t.Terminal().TransferRunning());
  EXPECT_TRUE((t.Kernel().eventFlags[kEventFlagHostInput] != 0));
  const std::string& sent = t.Sent();
  // The page holds 23 * 80 + 79 = 1919 characters. With 23 separators and the carriage return that
  // makes 1943, even before the attribute codes, which change on every row.
  EXPECT_GT(sent.size(), 24u * 80u);
  EXPECT_EQ(sent.back(), '\r');
  // Every row's text arrived whole.
  for (int32_t row = 0; row < 24; ++row)
    EXPECT_NE(sent.find(std::string(79, 'a' + row % 26)), std::string::npos) << row;
  EXPECT_EQ(std::count(sent.begin(), sent.end(), '\x1e'), 23);
  // Of at least 1943 bytes the first 80 are already gone. The remaining 1863 need 24 polls at 80
  // each.
  EXPECT_GE(polls, 24u);
}

TEST(Term3164Reports, Replies) {
  struct Case {
    const char* name;
    // May be null, in which case the loop skips it and the terminal keeps its default settings.
    std::function<void(Term3164Harness&)> setup;
    std::string request;
    std::string reply;
  };
  // Address replies add 32 to each number, so (23, 79) gives 0x37 0x6F. The limit of 26 for ESC !
  // 6 counts the three characters of the prefix, which leaves 23 of the 40 in the identifier.
  const Case cases[] = {
      {"ESC 5 at (23, 79)", nullptr, At(23, 79) + "\x1b" "5", "\x1bY\x37\x6f"},
      {"ESC 6", nullptr, "\x1b" "6", "\x1b" "6\x20\x40\r"},
      {"ESC SP 6", nullptr, "\x1b 6", "\x1b 6C\r"},
      {"ESC SP 7 in Echo", nullptr, "\x1b 7", "\x1b 7@"},
      {"ESC SP 7 in Block", [](Term3164Harness& t) { t.SetInteger(u"OperatingMode", 1); }, "\x1b 7", "\x1b 7B"},
      {"ESC ! 7 defaults", nullptr, "\x1b!7", "\x1b!7\x2c\x47"},
      {"ESC ! 7 EnterKey Send, NewLineKey CR/LF",
       [](Term3164Harness& t) {
         // Together the two settings turn the default reply 2C 47 into 24 45, clearing bit 0x08 of
         // the first byte and 0x02 of the second.
         t.SetInteger(u"EnterKey", 1);
         t.SetInteger(u"NewLineKey", 1);
       },
       "\x1b!7", "\x1b!7\x24\x45"},
      {"ESC \" 7 defaults (Scroll, LineWrap)", nullptr, "\x1b\"7", "\x1b\"7\x2c\x48"},
      {"ESC # 7 defaults", nullptr, "\x1b#7", "\x1b#7\x46"},
      {"ESC # 7 SendNull, AID, Line",
       [](Term3164Harness& t) {
         t.SetFlag(u"SendNull", true);
         t.SetInteger(u"SendDataFormat", 1);
         t.SetInteger(u"SendKey", 1);
       },
       "\x1b#7", "\x1b#7\x4b"},
      {"ESC $ 7", nullptr, "\x1b$7", "\x1b$7"},
      {"ESC ! 6 cut at 26", [](Term3164Harness& t) {
         const std::u16string id(40, u'I');
         t.Session().PropertySets().SetValue(u"TerminalID", kPropWideText, id.c_str());
       },
       "\x1b!6", "\x1b!6" + std::string(23, 'I')},
  };
  for (const Case& c : cases) {
    // Each case gets its own terminal, as the setups change settings that other replies report.
    Term3164Harness t;
    if (c.setup) c.setup(t);
    t.Feed(c.request);
    EXPECT_EQ(t.Sent(), c.reply) << c.name;
  }
}

TEST(Term3164Reports, LongCursorReport) {
  Term3164Harness t;
  ASSERT_EQ(t.SetInteger(u"SizeMode", Properties::kSize132x24), 0);
  t.Feed("\x1by" + Long(0) + Long(100) + "\x1b" "5");
  // The long form splits a number into 32s and a remainder, each offset by 32: column 100 is 3 *
  // 32 + 4, sent as 0x23 0x24.
  EXPECT_EQ(t.Sent(), "\x1by\x20\x20\x23\x24");
}

TEST(Term3164Reports, ProgrammedTextKeptByteForByte) {
  Term3164Harness t;
  // The NUL is added as a one-character string, because a literal converted from a char pointer
  // would end at it.
  t.Feed(std::string("\x1b!=! a%") + std::string(1, '\0') + "b\x1b=");
  EXPECT_EQ(t.KeyString(kKeyF1, false), std::u16string(u"a%") + u'\0' + u"b");
  t.PressKey(kKeyF1);
  EXPECT_EQ(t.Sent(), std::string("a%") + '\0' + "b");
}

TEST(Term3164Reports, KeyboardLockAndBell) {
  Term3164Harness t;
  t.Feed("\x1b:");
  EXPECT_TRUE(t.Terminal().KeyboardLocked());
  EXPECT_NE(t.StatusLine().find("KEYS LOCKED"), std::string::npos);
  const int32_t bells = t.Bells();
  t.Type(u"a");
  EXPECT_EQ(t.Sent(), "");
  t.Feed("\x1b;\x07");
  EXPECT_FALSE(t.Terminal().KeyboardLocked());
  // One bell is for the key typed while locked, the other for the BEL that follows ESC ; in the
  // feed.
  EXPECT_EQ(t.Bells(), bells + 2);
  t.Type(u"a");
  EXPECT_EQ(t.Sent(), "a");
}

TEST(Term3164Reports, HostBusyDropsWhatWouldBeSent) {
  Term3164Harness t;
  // 0x13 is XOFF and 0x11 below is XON. The key pressed in between is dropped and not queued, so
  // the final reply holds a single F1.
  t.Feed("\x13");
  t.PressKey(kKeyF1);
  EXPECT_EQ(t.Sent(), "");
  t.Feed("\x11");
  t.PressKey(kKeyF1);
  EXPECT_EQ(t.Sent(), "\x1b" "a\r");
}

}  // namespace
}  // namespace test
}  // namespace ql::term3164

namespace ql::term3164::test {
namespace {

TEST(Term3164StatusText, HostTextSurvivesTheIndicators) {
  Term3164Harness t;
  const std::string indicators = t.StatusLine();
  // The first ESC = sends the host's text to the status row and the second returns to the page,
  // where writing goes on at the old place.
  t.Feed("\x1b=" "HOST TEXT" "\x1b=" "page");
  EXPECT_EQ(t.StatusLine(), "HOST TEXT");
  EXPECT_EQ(t.Line(0), "page");
  // The indicators change meanwhile and come back with ESC # :.
  t.PressKey(kKeyInsertChar);
  EXPECT_EQ(t.StatusLine(), "HOST TEXT");
  t.Feed("\x1b#:");
  EXPECT_NE(t.StatusLine().find("INSERT"), std::string::npos);
  t.Feed("\x1b#;");
  EXPECT_EQ(t.StatusLine(), "HOST TEXT");
  t.Feed("\x1b#:");
  // Five columns are compared, not the whole line, because INSERT has since been added further
  // along.
  EXPECT_EQ(t.StatusLine().substr(0, 5), indicators.substr(0, 5));
}

TEST(Term3164StatusText, MsgKeyTogglesTheLines) {
  Term3164Harness t;
  t.Feed("\x1b=" "FROM HOST" "\x1b=" "\x1b#:");
  ASSERT_EQ(t.StatusLine().substr(0, 4), "ECHO");
  t.PressKey(kKeyMsg);
  EXPECT_EQ(t.StatusLine(), "FROM HOST");
  t.PressKey(kKeyMsg);
  EXPECT_EQ(t.StatusLine().substr(0, 4), "ECHO");
}

TEST(Term3164StatusText, EraseFromTheColumn) {
  Term3164Harness t;
  t.Feed("\x1b=" "ABCDEF" "\x1b=" "\x1b#;");
  EXPECT_EQ(t.StatusLine(), "ABCDEF");
  t.Feed("\x1b=" "xy" "\x1bI" "\x1b=");
  EXPECT_EQ(t.StatusLine(), "xy");
}

// The two characters ESC s and ESC SP s name function key n (0 to 23) by.
std::string KeyNumber(int32_t n) {
  // Searches for a pair that decodes to n, instead of inverting the formula. For n = 1 it finds
  // 0x2A 0x2C: 672 % 256 = 160, plus 12, minus 171, is 1. Several pairs can give the same number,
  // and the first one found is used.
  for (int32_t c1 = 0x20; c1 < 0x7F; ++c1)
    for (int32_t c2 = 0x20; c2 < 0x7F; ++c2)
      if ((c1 * 16) % 256 + c2 % 16 - ((c2 & 0x10) != 0 ? 159 : 171) == n)
        return {static_cast<char>(c1), static_cast<char>(c2)};
  return "";
}

TEST(Term3164ProgrammedKeys, ExchangeAndCopy) {
  Term3164Harness t;
  // F1 "one", run here; F2 "two", sent.
  t.Feed("\x1b!=!!one\x1b=" "\x1b!=\" two\x1b=");
  // The exchange moves the local setting along with the text. KeyNumber counts keys from 0, while
  // FunctionKeyLocal counts from 1.
  t.Feed("\x1bs" + KeyNumber(0) + KeyNumber(1));
  EXPECT_EQ(t.KeyString(kKeyF1, false), u"two");
  EXPECT_EQ(t.KeyString(kKeyF1 + 1, false), u"one");
  EXPECT_FALSE(t.Terminal().FunctionKeyLocal(1));
  EXPECT_TRUE(t.Terminal().FunctionKeyLocal(2));
  // ESC SP s: F4 takes F2's definition.
  t.Feed("\x1b s" + KeyNumber(3) + KeyNumber(1));
  EXPECT_EQ(t.KeyString(kKeyF1 + 3, false), u"one");
  EXPECT_TRUE(t.Terminal().FunctionKeyLocal(4));
  // Equal keys change nothing.
  t.Feed("\x1bs" + KeyNumber(3) + KeyNumber(3));
  EXPECT_EQ(t.KeyString(kKeyF1 + 3, false), u"one");
  // ESC SP t: every key back to its default.
  t.Feed("\x1b t");
  EXPECT_EQ(t.KeyString(kKeyF1 + 3, true), u"\x1b" u"d\r");
  EXPECT_FALSE(t.Terminal().FunctionKeyLocal(4));
}

}  // namespace
}  // namespace ql::term3164::test
