// Pasting into the fields, its undo, the protected-position map and the
// status-row rows message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/emulationmessages.h"
#include "term5250session.h"

namespace ql::ibm5250::test {
namespace {

constexpr const char* kClearAndWrite = "04 40 04 11 00 08 ";
// Two adjacent five-position input fields on row 2 and a bypass field.
constexpr const char* kTwoFields =
    "11 02 01 1D 40 00 20 00 05 11 02 07 1D 40 00 20 00 05 11 04 01 1D 60 00 20 00 01";

class Paste : public Term5250Test {
 protected:
  void PasteText(const std::u16string& text) {
    harness.Message(kEmMsg3270Paste, text.size(), const_cast<char16_t*>(text.data()));
  }
};

TEST_F(Paste, TwoLettersATabAndTwoLettersFillTwoFields) {
  Record(std::string(kClearAndWrite) + kTwoFields);
  ASSERT_EQ(harness.Cursor(), std::make_pair(1, 1));
  PasteText(u"AB\tCD");
  EXPECT_EQ(Row(1), " AB    CD");
  // The cursor returns to where the paste began.
  EXPECT_EQ(harness.Cursor(), std::make_pair(1, 1));
  // Undo gives the fields back; a second undo changes nothing.
  PasteText(u"XY");
  EXPECT_EQ(Row(1), " XY    CD");
  harness.Message(kEmMsgPasteUndo, 0, nullptr);
  EXPECT_EQ(Row(1), " AB    CD");
  harness.Message(kEmMsgPasteUndo, 0, nullptr);
  EXPECT_EQ(Row(1), " AB    CD");
}

TEST_F(Paste, NothingWhileTheKeyboardIsLocked) {
  Record(std::string(kClearAndWrite) + kTwoFields);
  Record("04 11 20 00");
  ASSERT_EQ(Em().InhibitStatus(), 1);
  PasteText(u"AB");
  EXPECT_EQ(Row(1), "");
}

TEST_F(Paste, AnOperatorErrorStopsThePasteAndIsClearedAtItsEnd) {
  // A digits-only field.
  Record(std::string(kClearAndWrite) + "11 02 01 1D 45 00 20 00 05 11 04 01 1D 60 00 20 00 01");
  PasteText(u"12A34");
  EXPECT_EQ(Row(1), " 12");
  EXPECT_EQ(Em().InhibitStatus(), 0);
  EXPECT_EQ(Em().StatusRowText().find(u"Digits Only"), std::u16string_view::npos);
}

TEST_F(Paste, ASingleByteModelTypesEveryCharacterOnce) {
  Record(std::string(kClearAndWrite) + "11 02 01 1D 40 00 20 00 0A 11 04 01 1D 60 00 20 00 01");
  PasteText(u"A B\r C");
  EXPECT_EQ(Row(1), " A B C");
}

TEST_F(Paste, BlanksAroundADoubleByteWordStandForItsShiftCells) {
  Apply([](Term5250Settings& s) {
    s.Model = 64;
    s.DBCSPrimaryCodePage = 930;
  });
  Record(std::string(kClearAndWrite) + "11 02 01 1D 40 00 82 80 20 00 0A 11 04 01 1D 60 00 20 00 01");
  const char16_t wide = Em().TranslateHostChar(0x4562);
  ASSERT_TRUE(Em().IsDoubleByteChar(wide));
  PasteText(std::u16string(u" ") + wide + u" A");
  // SO, the pair, SI; the blank after the word moved over the SI, so the
  // letter follows it.
  EXPECT_EQ(Entry(81).value, 0x0E);
  EXPECT_EQ(Entry(82).value, 0x45);
  EXPECT_EQ(Entry(83).value, 0x62);
  EXPECT_EQ(Entry(84).value, 0x0F);
  EXPECT_EQ(Entry(85).value, 0xC1);
}

TEST_F(Paste, TheProtectedMapAndTheStatusRows) {
  Record(std::string(kClearAndWrite) + kTwoFields);
  std::vector<uint32_t> words(1920, 7);
  CellFieldWordsRecord map{1920, 0, words.data()};
  harness.Message(kEmMsgCellFieldWords, 0, &map);
  EXPECT_EQ(words[0], 1u);
  EXPECT_EQ(words[80], 1u);
  EXPECT_EQ(words[81], 0u);
  EXPECT_EQ(words[85], 0u);
  EXPECT_EQ(words[86], 1u);
  EXPECT_EQ(words[87], 0u);
  EXPECT_EQ(words[300], 1u);
  ScreenCopyRecord rows{};
  rows.size = 16;
  rows.topRows = 5;
  EXPECT_EQ(harness.Message(kEmMsgScreenCopy, 0, &rows), 0);
  EXPECT_EQ(rows.topRows, 0);
  EXPECT_EQ(rows.bottomRows, 1);
  rows.size = 8;
  EXPECT_EQ(harness.Message(kEmMsgScreenCopy, 0, &rows), 20);
}

}  // namespace
}  // namespace ql::ibm5250::test
