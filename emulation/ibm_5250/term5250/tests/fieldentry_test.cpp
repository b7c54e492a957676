// Typing into input fields: which characters a field takes and the error a
// refusal shows, the double-byte delimiters, Field Exit's adjustment of a
// field and the mandatory checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/cellattr.h"
#include "term5250session.h"

namespace ql::ibm5250::test {
namespace {

constexpr const char* kClearAndWrite = "04 40 04 11 00 08 ";
// The single field's attribute sits at row 2, column 1 (position 80); its
// five data positions follow.
constexpr int32_t kFirst = 81;

class FieldEntry : public Term5250Test {
 protected:
  void SetUp() override {
    // The classic texts tell every error code apart.
    Apply([](Term5250Settings& s) { s.OriginalFormatStatus = true; });
  }
  // One five-position field with the FFW (and FCW) given in hex, holding
  // `content` (hex), then a bypass field so the first one ends.
  void OneField(const std::string& words, const std::string& content = "", int32_t length = 5) {
    char count[8];
    std::snprintf(count, sizeof count, "%02X", length);
    Record(std::string(kClearAndWrite) + "11 02 01 1D " + words + " 20 00 " + count + " " + content +
           " 11 03 01 1D 60 00 20 00 01");
    At(0);
  }
  void At(int32_t offset) {
    const int32_t p = kFirst + offset;
    Em().MoveCursorTo(p / 80, p % 80);
    Em().SetCurrentField();
  }
  // A key as the typing rules take it: checked, placed, the cursor on.
  bool Type(char16_t ch) {
    Em().UpdateStatusRow(Term5250Em::kStatusClearError);
    if (!Em().CheckInputChar(ch)) return false;
    if (!Em().PutFieldChar(ch)) return false;
    const int32_t p = Em().Table().GetAddress() + 1;
    Em().MoveCursorTo(p / 80, p % 80);
    Em().SetCurrentField();
    return true;
  }
  // The error text on the status row (the double-byte indicators cover the
  // last letters of the longest).
  std::u16string ErrorShown() const {
    const std::u16string_view row = Em().StatusRowText();
    for (const char16_t* text : {u"Alpha Only", u"Numeric Only", u"Exit Key Req'd", u"Field Full", u"Digits Only",
                                 u"Must Fill Field", u"No Entry H"}) {
      if (row.find(text) != std::u16string_view::npos) return text;
    }
    return u"";
  }
  std::vector<uint16_t> Contents(int32_t count = 5) {
    std::vector<uint16_t> out;
    for (int32_t i = 0; i < count; ++i) out.push_back(Entry(kFirst + i).value);
    return out;
  }
  int32_t Cursor() const { return const_cast<FieldEntry*>(this)->Em().Table().GetAddress(); }
  Term5250EmEx& Em() const { return const_cast<FieldEntry*>(this)->Term5250Test::Em(); }
};

TEST_F(FieldEntry, TheFieldRecordCoversTheFieldUpToTheNextFieldStart) {
  OneField("41 00", "C1 C2");
  const CurrentField& f = Em().Field();
  EXPECT_EQ(f.first, kFirst);
  EXPECT_EQ(f.length, 5);
  EXPECT_EQ(f.end, kFirst + 4);
  EXPECT_TRUE(f.alphaOnly);
  EXPECT_FALSE(f.lastOccupied);
  // On the attribute position itself nothing can be typed.
  Em().MoveCursorTo(1, 0);
  Em().SetCurrentField();
  EXPECT_EQ(Em().Field().first, -1);
  EXPECT_TRUE(Em().Field().bypass);
  char16_t c = u'A';
  EXPECT_FALSE(Em().CheckInputChar(c));
  EXPECT_EQ(ErrorShown(), u"No Entry H");
  EXPECT_EQ(Em().InhibitStatus(), 0);
}

TEST_F(FieldEntry, WhichCharactersAFieldTakes) {
  struct Case {
    const char* ffw;
    bool useNumeric;
    char16_t typed;
    bool accepted;
    const char16_t* error;
  };
  const Case cases[] = {
      {"41 00", true, u' ', true, u""},          {"41 00", true, u'1', false, u"Alpha Only"},
      {"41 00", true, u',', true, u""},          {"41 00", true, u'z', true, u""},
      {"43 00", false, u'x', true, u""},         {"43 00", true, u'x', false, u"Numeric Only"},
      {"43 00", true, u'+', true, u""},          {"43 00", true, u',', true, u""},
      {"43 00", true, u'-', true, u""},          {"43 00", true, u'.', true, u""},
      {"45 00", true, u'-', false, u"Digits Only"}, {"47 00", true, u'A', false, u"Digits Only"},
      {"47 00", true, u'7', true, u""},          {"60 00", true, u'A', false, u"No Entry H"},
  };
  for (const Case& c : cases) {
    Apply([&](Term5250Settings& s) { s.UseNumeric = c.useNumeric; });
    OneField(c.ffw);
    EXPECT_EQ(Type(c.typed), c.accepted) << c.ffw << " " << static_cast<char>(c.typed);
    EXPECT_EQ(ErrorShown(), c.error) << c.ffw << " " << static_cast<char>(c.typed);
    EXPECT_EQ(Em().InhibitStatus(), 0);
  }
}

TEST_F(FieldEntry, AMonocaseFieldStoresCapitals) {
  OneField("40 20");
  ASSERT_TRUE(Type(u'a'));
  EXPECT_EQ(Contents(1), std::vector<uint16_t>{0xC1});
}

TEST_F(FieldEntry, TheSignPositionRefusesTypingAndFieldMinusWritesTheMinus) {
  OneField("4F 00", "F1 F2");
  At(4);
  EXPECT_FALSE(Type(u'3'));
  EXPECT_EQ(ErrorShown(), u"No Entry H");
  At(2);
  ASSERT_EQ(Em().FieldExitAdjust(false, true, true, false), 1);
  // The digits end just before the sign position, which holds the minus.
  EXPECT_EQ(Contents(), (std::vector<uint16_t>{0, 0, 0xF1, 0xF2, 0x60}));
  EXPECT_EQ(Cursor(), kFirst);
}

TEST_F(FieldEntry, FieldExitRightAdjustsTheTypedDigits) {
  struct Case {
    const char* ffw;
    std::vector<uint16_t> after;
  };
  const Case cases[] = {
      {"40 05", {0xF0, 0xF0, 0xF0, 0xF1, 0xF2}},
      {"40 06", {0x40, 0x40, 0x40, 0xF1, 0xF2}},
      // Neither: Field Exit erases from the cursor to the end.
      {"40 00", {0xF1, 0xF2, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    OneField(c.ffw);
    ASSERT_TRUE(Type(u'1'));
    ASSERT_TRUE(Type(u'2'));
    ASSERT_EQ(Cursor(), kFirst + 2);
    EXPECT_EQ(Em().FieldExitAdjust(false, false, true, false), 1) << c.ffw;
    EXPECT_EQ(Contents(), c.after) << c.ffw;
  }
  // The screen shows the adjusted field.
  EXPECT_EQ(Row(1), " 12");
}

TEST_F(FieldEntry, ZeroFillWithFieldMinusKeepsTheSignPosition) {
  OneField("48 05", "F1 F2");
  At(2);
  ASSERT_EQ(Em().FieldExitAdjust(false, true, true, false), 1);
  EXPECT_EQ(Contents(), (std::vector<uint16_t>{0xF0, 0xF0, 0xF1, 0xF2, 0x60}));
}

TEST_F(FieldEntry, AnUnmodifiedFieldIsLeftAsItIs) {
  OneField("40 05", "F1 F2");
  At(2);
  EXPECT_EQ(Em().FieldExitAdjust(false, false, true, false), 1);
  EXPECT_EQ(Contents(), (std::vector<uint16_t>{0xF1, 0xF2, 0, 0, 0}));
}

TEST_F(FieldEntry, MandatoryFillPassesEmptyOrFullAndSendsTheCursorBackWhenPartlyFilled) {
  OneField("40 07");
  At(3);
  EXPECT_TRUE(Em().CheckMandatory());
  EXPECT_EQ(Em().FieldExitAdjust(false, false, true, false), 1);
  OneField("48 07", "F1 F2");
  At(2);
  EXPECT_FALSE(Em().CheckMandatory());
  EXPECT_EQ(Em().FieldExitAdjust(false, false, true, false), 0);
  EXPECT_EQ(ErrorShown(), u"Must Fill Field");
  EXPECT_EQ(Cursor(), kFirst);
  EXPECT_EQ(Em().InhibitStatus(), 0);
  OneField("48 07", "F1 F2 F3 F4 F5");
  EXPECT_TRUE(Em().CheckMandatory());
  // Mandatory enter wants something in the field.
  OneField("40 08");
  EXPECT_FALSE(Em().CheckMandatory());
  OneField("40 08", "C1");
  EXPECT_TRUE(Em().CheckMandatory());
}

TEST_F(FieldEntry, FieldExitRequiredAndInsertModeRefuseWithTheirCodes) {
  OneField("40 40");
  Em().SetFieldExitPending(true);
  EXPECT_FALSE(Type(u'A'));
  EXPECT_EQ(ErrorShown(), u"Exit Key Req'd");
  Em().SetFieldExitPending(false);
  OneField("40 00", "C1 C2 C3 C4 C5");
  ASSERT_TRUE(Em().InsertAction());
  EXPECT_FALSE(Type(u'A'));
  EXPECT_EQ(ErrorShown(), u"Field Full");
}

TEST_F(FieldEntry, EraseToEndOfFieldNullsFromTheCursor) {
  OneField("40 00", "C1 C2 C3 C4 C5");
  At(2);
  Em().EraseEof();
  EXPECT_EQ(Contents(), (std::vector<uint16_t>{0xC1, 0xC2, 0, 0, 0}));
  EXPECT_TRUE(Em().Table().FieldMdtAtCursor());
  EXPECT_EQ(Row(1), " AB");
}

class DoubleByteFieldEntry : public FieldEntry {
 protected:
  void SetUp() override {
    FieldEntry::SetUp();
    Apply([](Term5250Settings& s) {
      s.Model = 64;
      s.DBCSPrimaryCodePage = 930;
    });
  }
  // A double-byte character of the page and its host code.
  char16_t Kanji() const {
    const uint16_t host = 0x4562;
    const char16_t c = Em().TranslateHostChar(host);
    EXPECT_TRUE(Em().IsDoubleByteChar(c));
    return c;
  }
};

TEST_F(DoubleByteFieldEntry, ADoubleByteCharacterInAnEmptyShiftFieldIsDelimited) {
  // Mixed data with SO/SI delimiters (FCW 82 80), eight positions.
  OneField("40 00 82 80", "", 8);
  char16_t k = Kanji();
  ASSERT_TRUE(Em().CheckInputChar(k));
  ASSERT_TRUE(Em().PutFieldChar(k));
  EXPECT_EQ(Contents(4), (std::vector<uint16_t>{0x0E, 0x45, 0x62, 0x0F}));
  // The cursor stays on the SI, where the next character extends the run.
  EXPECT_EQ(Cursor(), kFirst + 3);
  EXPECT_EQ(Em().Table().ColumnType(kFirst + 1), PresentationTable::kFirstHalf);
  EXPECT_EQ(Em().Table().ColumnType(kFirst + 2), PresentationTable::kSecondHalf);
  Em().SetCurrentField();
  ASSERT_TRUE(Em().PutFieldChar(k));
  EXPECT_EQ(Contents(6), (std::vector<uint16_t>{0x0E, 0x45, 0x62, 0x45, 0x62, 0x0F}));
  EXPECT_EQ(harness.Attr(1, 2).flags & kCellRightHalf, kCellDoubleWidth);
  EXPECT_EQ(harness.Attr(1, 3).flags & kCellRightHalf, kCellRightHalf);
  // The field's redraw keeps the hidden SO's own code, marked.
  EXPECT_EQ(harness.Char(1, 1), 0x0E);
  EXPECT_EQ(harness.Attr(1, 1).flags & kCellHidden, kCellHidden);
}

TEST_F(DoubleByteFieldEntry, AShiftOutWithTooFewPositionsAfterItRefuses) {
  // Four positions holding SO first: three follow in the field but a
  // character needs SO, two halves and SI.
  OneField("40 00 82 80", "0E 0F", 3);
  char16_t k = Kanji();
  EXPECT_FALSE(Em().CheckInputChar(k));
  EXPECT_EQ(ErrorShown(), u"No Entry H");
  OneField("40 00 82 80", "0E 0F", 6);
  k = Kanji();
  EXPECT_TRUE(Em().CheckInputChar(k));
}

TEST_F(DoubleByteFieldEntry, AFieldOfUnknownTypeTakesNoDoubleByteCharacter) {
  OneField("40 00 82 E0", "", 6);
  char16_t k = Kanji();
  EXPECT_FALSE(Em().CheckInputChar(k));
  EXPECT_EQ(ErrorShown(), u"No Entry H");
}

}  // namespace
}  // namespace ql::ibm5250::test
