// The six character sets and the display translation of host codes: the
// host's G0 and G1 sets by the settings and by ESC < and ESC >, the
// control glyphs of transparent mode, and the parser's printable codes.
#include <gtest/gtest.h>

#include <string>

#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "term3151/term3151charsets.h"
#include "term3151harness.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::term3151::test {
namespace {

// Checks the character set tables directly, then feeds raw host bytes to a new emulation and reads
// back the cells they leave on the screen. Bit 0x80 of a host code picks G0 or G1 and the low
// seven bits pick the image, so an expected cell depends on the code and on the sets chosen before
// it. Those choices come from the settings or from escape sequences earlier in the same feed,
// which makes the byte order part of each case.
TEST(Term3151CharSets, TheSixSetsInTheirOrder) {
  const auto sets = CharSets();
  ASSERT_EQ(sets.size(), 6u);
  const char16_t* names[] = {u"ASCII control characters", u"Delete character", u"ASCII",
                             u"Special graphics",         u"Auxiliary Page 1", u"Auxiliary Page 2"};
  const uint16_t firsts[] = {0, 0x7F, 0x20, 0x20, 0, 0};
  const size_t sizes[] = {33, 1, 95, 95, 256, 256};
  for (size_t i = 0; i < sets.size(); ++i) {
    EXPECT_EQ(std::u16string(sets[i].name), names[i]);
    EXPECT_EQ(sets[i].first, firsts[i]) << i;
    EXPECT_EQ(sets[i].images.size(), sizes[i]) << i;
  }
  EXPECT_EQ(sets[kControlCharacterSet].images[0x0D], 0x266A);
  EXPECT_EQ(sets[kControlCharacterSet].images[32], 0x20);
  EXPECT_EQ(sets[kDeleteCharacterSet].images[0], 0x7F);
  // Images are indexed from the set's first code, so 0x35 is image 21 here. ShowRaisedDigit
  // reaches the same image for code 0xB5, as 0x30 | 5.
  EXPECT_EQ(sets[kSpecialGraphicsSet].images[0x35 - 0x20], 0x2075);
  EXPECT_EQ(sets[kSpecialGraphicsSet].images[0x79 - 0x20], 0x20) << "0x79 has no image";
  EXPECT_EQ(sets[kAuxiliaryPage1Set].images[0x01], 0x263A);
  EXPECT_EQ(sets[kAuxiliaryPage1Set].images[0xE9], 0xE9);
  EXPECT_EQ(sets[kAuxiliaryPage2Set].images[0x7D], 0x00B2);
  EXPECT_EQ(sets[kAuxiliaryPage2Set].images[0xC1], 0xC1);
  // An index beyond the known choices, such as 9, falls back to ASCII.
  EXPECT_EQ(SetOfGIndex(3), kAuxiliaryPage2Set);
  EXPECT_EQ(SetOfGIndex(9), kAsciiSet);
}

class Term3151CharSetFiles : public ql::testing::TempHomeTest {};

TEST_F(Term3151CharSetFiles, WithTheDefaultsAfterALoadQShowsAndF1DrawsALine) {
  Term3151Harness t;
  Home().WriteFile("session.qlc", "[term3151]\r\nAutoLF=0\r\n");
  t.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  // 0x71 goes to G0 and stays a q; 0xF1 goes to G1 as the same 0x71 and becomes the line.
  t.Feed("\x71\xf1\x71");
  EXPECT_EQ(t.Cells(0, 0, 3), "q\u2500q");
}

struct TranslationCase {
  const char* name;
  std::string bytes;
  std::string shown;
};

TEST(Term3151CharSets, HostCodesThroughTheGSets) {
  // In the first case 0xB0 has its high bit set, so G1 shows image 0x30 of Auxiliary Page 2.
  const TranslationCase cases[] = {
      {"ESC > C makes G1 Auxiliary Page 2", "\x1b>C\xb0\xe0", "\u2591\u03b1"},
      {"ESC > B makes G1 Auxiliary Page 1", "\x1b>B\x81\xc1", "\u263a\u0041"},
      {"ESC < A makes G0 Special graphics", "\x1b<Aqj\x1b<@q", "\u2500\u2518q"},
      {"ESC > @ makes G1 ASCII", "\x1b>@\xf1", "q"},
      {"the delete code shows as itself", "\x7f", "\x7f"},
  };
  for (const TranslationCase& c : cases) {
    Term3151Harness t;
    t.Feed(c.bytes);
    const std::u16string shown = Utf8ToUtf16(c.shown);
    EXPECT_EQ(t.Cells(0, 0, static_cast<int32_t>(shown.size())), c.shown) << c.name;
  }
  Term3151Harness t;
  t.Feed("\x1b>C\x1b<B");
  // Selecting a set also updates the property, without any text being shown.
  EXPECT_EQ(t.Terminal().G1CharMap, TTerm3151Properties::kGAuxiliary2);
  EXPECT_EQ(t.Terminal().G0CharMap, TTerm3151Properties::kGAuxiliary1);
}

TEST(Term3151CharSets, TransparentModeShowsControlGlyphsWhicheverSetIsInUse) {
  Term3151Harness t;
  // The 0xF1 between the two 0x01 codes makes ShowThrough load another set, which drops the glyph
  // overlay, so it must be laid again each time.
  t.Feed("\x10\x02\x01\xf1\x01\x10\x03\x01");
  EXPECT_EQ(t.Cells(0, 0, 3), "\u263a\u2500\u263a");
  EXPECT_NE(t.Char(0, 3), u'\u263a') << "the glyphs end with transparent mode";
}

TEST(Term3151CharSets, ThePrintableCodesOfEverySet) {
  Term3151Harness t;
  for (int32_t set = 0; set < kSetCount; ++set) {
    const PrintableTable* table = t.Session().PrintableTable(set);
    ASSERT_NE(table, nullptr) << set;
    for (int32_t code = 0; code < 256; ++code) {
      const bool printable = code >= 0x20 && code != 0x7F;
      EXPECT_EQ((*table)[static_cast<size_t>(code)] != 0, printable) << "set " << set << " code " << code;
    }
  }
}

}  // namespace
}  // namespace ql::term3151::test
