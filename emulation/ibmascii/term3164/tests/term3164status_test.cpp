// The status line: its columns, the operator messages, the operating mode,
// TRACE, the shift keys, the cursor's position reaching the last column,
// and the changes kept while the host's text stands on the row.
#include <gtest/gtest.h>

#include <string>

#include "term3164harness.h"
#include "text/utf16.h"

namespace ql::term3164::test {
namespace {

// These are single bits, so a set of held keys is the OR of them: shift with control is 1 | 2 = 3.
constexpr uint32_t kShift = 1;
constexpr uint32_t kCtrl = 2;
constexpr uint32_t kAlt = 4;
constexpr uint32_t kCapsLock = 8;

TEST(Term3164StatusLine, TheCursorsPositionReachesColumn80OfAnEightyColumnScreen) {
  Term3164Harness t;
  const int32_t row = t.Terminal().StatusRowNumber();
  EXPECT_EQ(row, 26);
  // ECHO takes columns 0 to 3, the 63 blanks run to column 66, and the 14 characters from "p1/1"
  // fill 67 to 80. The closing bracket therefore stands in the 81st cell, one beyond the width of
  // the page.
  EXPECT_EQ(t.StatusLine(), "ECHO" + std::string(63, ' ') + "p1/1 (001,001)");
  EXPECT_EQ(t.Char(row, 80), u')');
  EXPECT_EQ(t.Attr(row, 67), (CellAttr{0, 0, 2}));
}

TEST(Term3164StatusLine, TheModeIndicatorFollowsTheSetting) {
  Term3164Harness t;
  const std::pair<int32_t, const char*> kModes[] = {
      {TTerm3164Properties::kCharacterMode, "CHAR "},
      {TTerm3164Properties::kBlockMode, "BLOCK"},
      {TTerm3164Properties::kEchoMode, "ECHO "},
  };
  // One harness serves the three modes in turn, so the trailing blank of "ECHO " also proves that
  // the K of BLOCK was overwritten.
  for (const auto& [mode, text] : kModes) {
    ASSERT_EQ(t.SetInteger(u"OperatingMode", mode), TE_OK);
    EXPECT_EQ(t.StatusLine().substr(0, 5), text);
  }
}

TEST(Term3164StatusLine, OperatorMessagesAndTheirBells) {
  // Indexed by message number, so the order must match the message constants, and raising
  // kOperatorMessageCount needs a text here. Each is padded to 14 characters to fill columns 13 to
  // 26.
  const char* kTexts[] = {"INVALID KEY   ", "WRONG PLACE   ", "HOST PRG WRONG", "KEYS LOCKED   ",
                          "SENDING       ", "PRINTING      ", "HOLD SCREEN   ", "HOST BUSY     "};
  for (int32_t message = 0; message < kOperatorMessageCount; ++message) {
    for (bool fromOperator : {false, true}) {
      // A fresh terminal for each pair keeps the bell count and the error state of one message out
      // of the next.
      Term3164Harness t;
      if (fromOperator) t.Terminal().SelectOperatorContext();
      t.Terminal().ShowOperatorMessage(message);
      EXPECT_EQ(Utf16ToUtf8(std::u16string(t.Terminal().StatusText().substr(13, 14))), kTexts[message]);
      // Of the 16 combinations two ring: the same message shown outside the operator context is
      // silent and leaves no error.
      const bool error = fromOperator && (message == kInvalidKey || message == kWrongPlace);
      EXPECT_EQ(t.Bells(), error ? 1 : 0) << message << fromOperator;
      EXPECT_EQ(t.Terminal().ErrorShown(), error) << message << fromOperator;
    }
  }
}

TEST(Term3164StatusLine, TraceIndicator) {
  Term3164Harness t;
  t.Feed("\x1b :");
  EXPECT_EQ(t.StatusLine().substr(61, 6), "TRACE ");
  EXPECT_TRUE(t.Terminal().TraceOn());
  t.Feed("\x1b ;");
  EXPECT_EQ(t.StatusLine().substr(61, 6), "      ");
}

struct ShiftCase {
  uint32_t from;
  uint32_t to;
  const char* shown;
};

TEST(Term3164StatusLine, TheShiftKeyThatWentDown) {
  // Releasing control while shift stays down blanks the field instead of returning to SHIFT, and
  // alt is shown when alt and control go down together.
  const ShiftCase kCases[] = {
      {0, kShift, "SHIFT   "},
      {kShift, kShift | kCtrl, "CONTROL "},
      {kShift | kCtrl, kShift, "        "},
      {0, kAlt | kCtrl, "ALT     "},
      {0, kCapsLock, "CAP LOCK"},
      {kCapsLock, kCapsLock | kShift, "SHIFT   "},
      {kCapsLock, 0, "        "},
  };
  Term3164Harness t;
  for (const ShiftCase& c : kCases) {
    // The XOR leaves the bits that changed: from 1 to 3 it gives 2, the control key.
    t.Terminal().ShiftStateChanged(c.from, c.to, c.from ^ c.to);
    // The padding keeps substr in range and eight characters long even if the row comes back
    // without its trailing blanks.
    std::string line = t.Line(t.Terminal().StatusRowNumber()) + std::string(81, ' ');
    EXPECT_EQ(line.substr(47, 8), c.shown) << c.from << " -> " << c.to;
  }
}

TEST(Term3164StatusLine, ChangesWhileTheHostsTextIsShownAreKept) {
  Term3164Harness t;
  const int32_t row = t.Terminal().StatusRowNumber();
  t.Terminal().HideIndicators();
  t.Terminal().ShiftStateChanged(0, kCtrl, kCtrl);
  t.Feed("\x1b :");
  EXPECT_EQ(t.Line(row).find("CONTROL"), std::string::npos);
  EXPECT_EQ(t.Line(row).find("TRACE"), std::string::npos);
  // StatusText gives the indicators kept behind the host's text, while Line reads what the display
  // shows, so the two differ until ShowIndicators.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(t.Terminal().StatusText().substr(47, 7))), "CONTROL");
  t.Terminal().ShowIndicators();
  EXPECT_EQ(t.Line(row).substr(47, 7), "CONTROL");
  EXPECT_EQ(t.Line(row).substr(61, 5), "TRACE");
}

}  // namespace
}  // namespace ql::term3164::test
