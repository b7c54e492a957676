/*
 * Checks, by tables of cases, the colour a log piece gets from its beginning and the masked form
 * in which a typed command is echoed.
 */
#include <gtest/gtest.h>

#include "ftwindow/logtext.h"
#include "text/utf16.h"

namespace ql::xfer {
namespace {

// The blank after the arrows is part of the match: ">>>>USER" and a bare "<<<<" stay black. After
// "<<<< ", a 530 reply is red, 230 and 150 green.
TEST(LogText, ColourFollowsThePiecesBeginning) {
  struct Case {
    std::u16string piece;
    LogColour colour;
  };
  const Case cases[] = {
      {u">>>> USER anonymous\n", {0, 0, 255}},
      {u"<<<< 530 Login incorrect.\n", {255, 0, 0}},
      {u"<<<< 230 Login successful.\n", {0, 180, 0}},
      {u"<<<< 150 Here comes the listing.\n", {0, 180, 0}},
      {u"---- connected\n", {0, 0, 0}},
      {u">>>>USER no blank\n", {0, 0, 0}},
      {u"<<<<", {0, 0, 0}},
      {u"", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const LogColour got = LogColourFor(c.piece);
    EXPECT_EQ(got, c.colour) << ql::Utf16ToUtf8(c.piece) << " got " << int(got.red) << "," << int(got.green) << ","
                             << int(got.blue);
  }
}

// Four stars replace the whole argument, whatever its length. Case and leading blanks survive, and
// PASSWORD is not taken for PASS.
TEST(LogText, EchoMasksPasswordsAndAccounts) {
  struct Case {
    std::u16string line;
    std::u16string echo;
  };
  const Case cases[] = {
      {u"PASS x", u"PASS ****"},
      {u"pass secret words", u"pass ****"},
      {u"Acct billing", u"Acct ****"},
      {u"  PASS x", u"  PASS ****"},
      {u"PASS ", u"PASS "},
      {u"PASSWORD x", u"PASSWORD x"},
      {u"cd /pub", u"cd /pub"},
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandEcho(c.line), c.echo) << ql::Utf16ToUtf8(c.line);
}

}  // namespace
}  // namespace ql::xfer
