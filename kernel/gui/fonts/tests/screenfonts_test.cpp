// The screen font set against the default global INI file and real faces:
// the default chain, named entries and their options, the slot table and
// its growth, the banks made from font 0's actual size, Reload's screen
// clearing and the rule of U+005C.
#include <string>

#include "fontstesting.h"
#include "guifonts/screenfonts.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

std::u16string FaceOf(const TFontSpec& spec) { return ql::View(spec.logFont.lfFaceName).data(); }

TFontSpec Spec(const char16_t* face, LONG height = 0, LONG width = 0) {
  TFontSpec spec(face);
  spec.logFont.lfHeight = height;
  spec.logFont.lfWidth = width;
  return spec;
}

class ScreenFontsTest : public FontsTest {
 protected:
  void SetUp() override {
    FontsTest::SetUp();
    WriteDefaultGlobalIni();
    dc_ = GetDC(nullptr);
  }
  void TearDown() override {
    fonts_.reset();
    ReleaseDC(nullptr, dc_);
    FontsTest::TearDown();
  }
  TScreenFonts& Fonts() {
    if (!fonts_) fonts_ = std::make_unique<TScreenFonts>(*this);
    return *fonts_;
  }
  std::u16string Global(const char* name) { return Home().WidePath(std::string("global/") + name); }

  HDC dc_ = nullptr;
  std::unique_ptr<TScreenFonts> fonts_;
};

TEST_F(ScreenFontsTest, TheDefaultsEndOnTheBuiltInQls1AndTheSymbolFont) {
  TScreenFonts& fonts = Fonts();
  EXPECT_EQ(fonts.SlotCount(), 2);
  EXPECT_EQ(fonts.FitMode(), 1);
  fonts.Reload();
  // "windows" is "qls1"; the section "Fonts" has neither "qls1" nor "QLS1".
  const TFontSpec& base = fonts.Slot(0).spec;
  EXPECT_EQ(FaceOf(base), u"qls1");
  EXPECT_EQ(base.logFont.lfHeight, 12);
  EXPECT_EQ(base.logFont.lfWidth, 7);
  EXPECT_EQ(base.logFont.lfWeight, 400);
  EXPECT_EQ(base.logFont.lfCharSet, 255);
  EXPECT_EQ(base.logFont.lfOutPrecision, 1);
  EXPECT_EQ(base.logFont.lfClipPrecision, 2);
  EXPECT_EQ(base.logFont.lfQuality, 1);
  EXPECT_EQ(base.logFont.lfPitchAndFamily, 0x31);
  EXPECT_EQ(base.scale, 1.0f);
  EXPECT_EQ(fonts.Slot(0).fontFile, Global("qls1.fon"));
  // The symbol font from the entry "quillons"; font 6 has no face of its own.
  EXPECT_EQ(fonts.SlotCount(), 8);
  EXPECT_TRUE(fonts.SymbolFontAvailable());
  const TFontSpec& symbol = fonts.Slot(7).spec;
  EXPECT_EQ(FaceOf(symbol), u"QuillonSE");
  EXPECT_EQ(symbol.logFont.lfOutPrecision, 7);
  EXPECT_EQ(symbol.logFont.lfCharSet, 0);
  EXPECT_EQ(fonts.Slot(7).fontFile, Global("Quilsrg_.ttf"));
  EXPECT_EQ(FaceOf(fonts.Slot(6).spec), u"");
  for (int32_t bank = 1; bank < TScreenFonts::kBanks; ++bank)
    EXPECT_EQ(FaceOf(fonts.Slot(fonts.BankStart(bank) + 7).spec), u"QuillonSE");
  // The base font's own face stands in for the DBCS font.
  EXPECT_EQ(charFontMap_.FontIndexOf(u'\\'), 6);

  // Cells of the default faces: font 0 through the alias, 7 drawn exactly.
  fonts.SetCellSize(dc_, 20, 10);
  EXPECT_NE(fonts.FontFor({0, 0}), nullptr);
  EXPECT_EQ(fonts.FontFor({6, 0}), nullptr);
  EXPECT_EQ(fonts.Slot(7).actualHeight, 20);
  EXPECT_EQ(fonts.Slot(7).actualWidth, 10);
}

TEST_F(ScreenFontsTest, TheDefaultNameAndQls1EntriesComeBeforeTheFallback) {
  dirs_.SetIniPath(Home().WidePath("entries.ini"));
  Home().WriteFile("entries.ini", "[Fonts]\nQLS1=16 8 0 0 700 0 0 0 0 0 0 0 0 \"Liberation Mono\" lib.ttf\n"
                                  "mine=18 9 0 0 400 1 0 0 0 0 0 0 0 'DejaVu Sans Mono'\n");
  TScreenFonts& fonts = Fonts();
  fonts.LoadDefaultFont();
  EXPECT_EQ(FaceOf(fonts.Slot(0).spec), u"Liberation Mono");
  EXPECT_EQ(fonts.Slot(0).spec.logFont.lfWeight, 700);
  EXPECT_EQ(fonts.Slot(0).fontFile, Global("lib.ttf"));
  defaultFontName_ = u"MINE";
  fonts.LoadDefaultFont();
  EXPECT_EQ(FaceOf(fonts.Slot(0).spec), u"DejaVu Sans Mono");
  EXPECT_EQ(fonts.Slot(0).spec.logFont.lfItalic, 1);
  // The entry named no file: the installed one stays.
  EXPECT_EQ(fonts.Slot(0).fontFile, Global("lib.ttf"));
}

TEST_F(ScreenFontsTest, NamesCarryOptionsAndFindKeysInAnyCase) {
  TScreenFonts& fonts = Fonts();
  EXPECT_EQ(fonts.SetFontByName(7, u"QuillonS"), 0);
  EXPECT_EQ(fonts.SlotCount(), 8);
  EXPECT_EQ(FaceOf(fonts.Slot(7).spec), u"QuillonSE");
  // A trailing slash changes nothing.
  EXPECT_EQ(fonts.SetFontByName(7, u"QuillonS/"), 0);
  EXPECT_EQ(fonts.Slot(7).fontFile, Global("Quilsrg_.ttf"));
  EXPECT_EQ(FaceOf(fonts.Slot(7).spec), u"QuillonSE");
  EXPECT_EQ(fonts.Slot(7).spec.logFont.lfUnderline, 0);
  EXPECT_EQ(overlineIndex_, 80);
  // "/us" underlines only; "/S" strikes out; "/x" is ignored.
  fonts.SetFontByName(5, u"quillons/us");
  EXPECT_EQ(fonts.Slot(5).spec.logFont.lfUnderline, 1);
  EXPECT_EQ(fonts.Slot(5).spec.logFont.lfStrikeOut, 0);
  fonts.SetFontByName(4, u"QUILLONS/x/S");
  EXPECT_EQ(fonts.Slot(4).spec.logFont.lfUnderline, 0);
  EXPECT_EQ(fonts.Slot(4).spec.logFont.lfStrikeOut, 1);
  // A key without an entry changes no spec, but "/o" still names the
  // overline font.
  EXPECT_EQ(fonts.SetFontByName(3, u"nothing/o"), 1);
  EXPECT_EQ(overlineIndex_, 3);
  EXPECT_EQ(FaceOf(fonts.Slot(3).spec), u"");
  // A spec with an empty face leaves every bank's slot as it was.
  const TFontSpec empty(u"");
  EXPECT_EQ(fonts.SetFont(7, &empty, nullptr), 1);
  for (int32_t bank = 0; bank < TScreenFonts::kBanks; ++bank)
    EXPECT_EQ(FaceOf(fonts.Slot(fonts.BankStart(bank) + 7).spec), u"QuillonSE");
  EXPECT_EQ(fonts.SetFont(7, nullptr, nullptr), 1);
  // A file name with a directory of its own is not installed.
  const TFontSpec spec = Spec(u"DejaVu Sans Mono");
  const std::u16string outside = u"../elsewhere.ttf";
  EXPECT_EQ(fonts.SetFont(1, &spec, &outside), 1);
  EXPECT_EQ(fonts.Slot(1).fontFile, u"");
  // Indices from 80 on are no fonts.
  EXPECT_EQ(fonts.SetFont(80, &spec, nullptr), 1);
  EXPECT_EQ(fonts.SlotCount(), 8);
}

TEST_F(ScreenFontsTest, GrowingTheTableKeepsSlotsHandlesAndPaths) {
  TScreenFonts& fonts = Fonts();
  fonts.Reload();
  ASSERT_EQ(fonts.SlotCount(), 8);
  fonts.SetCellSize(dc_, 20, 10);
  ASSERT_NE(fonts.FontFor({7, 1}), nullptr);
  const HFONT base = fonts.Slot(0).font;
  const HFONT symbol = fonts.Slot(7).font;
  const HFONT doubled = fonts.FontFor({7, 1});
  const TFontSpec spec = Spec(u"DejaVu Sans Mono");
  EXPECT_EQ(fonts.SetFont(9, &spec, nullptr), 1);
  EXPECT_EQ(fonts.SlotCount(), 10);
  EXPECT_EQ(fonts.BankStart(1), 10);
  EXPECT_EQ(fonts.BankStart(4), 40);
  EXPECT_EQ(fonts.Slot(0).font, base);
  EXPECT_EQ(fonts.Slot(7).font, symbol);
  EXPECT_EQ(fonts.Slot(17).font, doubled);
  EXPECT_EQ(fonts.Slot(7).fontFile, Global("Quilsrg_.ttf"));
  EXPECT_EQ(FaceOf(fonts.Slot(49).spec), u"DejaVu Sans Mono");
  // Not made yet: the new index has no font until the next SetCellSize.
  EXPECT_EQ(fonts.FontFor({9, 0}), nullptr);
  EXPECT_EQ(fonts.SlotFor({10, 0}), -1);
  EXPECT_EQ(fonts.FontFor({10, 0}), nullptr);
  EXPECT_EQ(fonts.SlotFor({-1, 0}), -1);
}

TEST_F(ScreenFontsTest, ReloadClearsTheScreenOnlyAfterFontsWereLoaded) {
  TScreenFonts& fonts = Fonts();
  fonts.Reload();
  EXPECT_EQ(screenClears_, 0);
  fonts.SetCellSize(dc_, 16, 8);
  EXPECT_NE(fonts.Slot(0).font, nullptr);
  fonts.Reload();
  EXPECT_EQ(screenClears_, 1);
  // Every font is gone until the next SetCellSize; specs are back.
  for (int32_t position = 0; position < TScreenFonts::kBanks * fonts.SlotCount(); ++position)
    EXPECT_EQ(fonts.Slot(position).font, nullptr);
  EXPECT_EQ(fonts.SlotCount(), 8);
}

TEST_F(ScreenFontsTest, DoubledBanksStartFromFontZerosActualSize) {
  baseFont_ = Spec(u"QuillonSE");
  TScreenFonts& fonts = Fonts();
  fonts.Reload();
  fonts.SetCellSize(dc_, 20, 10);
  EXPECT_EQ(fonts.Slot(0).actualHeight, 20);
  EXPECT_FALSE(fonts.BankCreated(1));
  EXPECT_EQ(fonts.SlotFor({7, 1}), fonts.SlotCount() + 7);
  EXPECT_TRUE(fonts.BankCreated(1));
  for (int32_t index : {0, 7}) {
    EXPECT_EQ(fonts.Slot(fonts.SlotCount() + index).cellHeight, 20);
    EXPECT_EQ(fonts.Slot(fonts.SlotCount() + index).cellWidth, 20);
  }
  const struct {
    int32_t flags;
    int32_t bank;
    int32_t height;
    int32_t width;
  } banks[] = {{2, 2, 40, 20}, {4, 2, 40, 20}, {8, 3, 20, 40}, {8 | 2, 4, 40, 40}, {8 | 1, 3, 20, 40}};
  for (const auto& entry : banks) {
    EXPECT_EQ(TScreenFonts::BankOf(entry.flags), entry.bank);
    const int32_t position = fonts.SlotFor({7, entry.flags});
    EXPECT_EQ(position, fonts.BankStart(entry.bank) + 7);
    EXPECT_EQ(fonts.Slot(position).actualHeight, entry.height) << entry.flags;
    EXPECT_EQ(fonts.Slot(position).actualWidth, entry.width) << entry.flags;
  }

  // A base face that does not fit the cell: the banks follow what it got.
  baseFont_ = Spec(u"QuillonTestRaster");
  fonts.Reload();
  fonts.SetCellSize(dc_, 18, 10);
  EXPECT_EQ(fonts.Slot(0).actualHeight, 16);
  EXPECT_EQ(fonts.Slot(0).cellHeight, 16);
  const int32_t position = fonts.SlotFor({7, 1});
  EXPECT_EQ(fonts.Slot(position).actualHeight, 16);
  EXPECT_EQ(fonts.Slot(position).actualWidth, 20);
  // The probe tells the window that cell beforehand.
  int32_t height = 18;
  int32_t width = 10;
  fonts.ProbeCellSize(height, width);
  EXPECT_EQ(height, 16);
  EXPECT_EQ(width, 10);
}

TEST_F(ScreenFontsTest, TheDbcsCharsetDecidesTheBackslashAndFontSixTakesWidthsAsTheyAre) {
  dbcsFont_ = Spec(u"DejaVu Sans");
  dbcsFont_.logFont.lfCharSet = SHIFTJIS_CHARSET;
  TScreenFonts& fonts = Fonts();
  fonts.Reload();
  EXPECT_EQ(charFontMap_.FontIndexOf(u'\\'), 0);
  dbcsFont_.logFont.lfCharSet = 0;
  fonts.Reload();
  EXPECT_EQ(charFontMap_.FontIndexOf(u'\\'), 6);
  // An empty DBCS font becomes a copy of the base font.
  dbcsFont_ = TFontSpec(u"");
  baseFont_ = Spec(u"Liberation Mono", 30, 9);
  fonts.Reload();
  EXPECT_EQ(FaceOf(dbcsFont_), u"Liberation Mono");
  EXPECT_EQ(dbcsFont_.logFont.lfHeight, 30);
  EXPECT_EQ(FaceOf(fonts.Slot(6).spec), u"Liberation Mono");

  // Font 6 is asked for with width factor 1 in every bank, bank 3 too; the
  // other indices with the default factor.
  dbcsFont_ = Spec(u"DejaVu Sans");
  fonts.Reload();
  fonts.SetCellSize(dc_, 16, 8);
  ASSERT_NE(fonts.FontFor({6, 8}), nullptr);
  EXPECT_EQ(fonts.SlotFor({6, 8}), 3 * fonts.SlotCount() + 6);
  TFontRequest factorOne;
  factorOne.faceName = u"DejaVu Sans";
  factorOne.widthFactor = 1.0f;
  factorOne.slotFont = 1;
  TFontRequest defaultFactor = factorOne;
  defaultFactor.widthFactor = TFontRequest::kDefaultWidthFactor;
  bool servedOne = false;
  for (const auto& face : fonts.Creator().Faces()) {
    servedOne = servedOne || face->Serves(factorOne);
    EXPECT_FALSE(face->Serves(defaultFactor));
  }
  EXPECT_TRUE(servedOne);
  EXPECT_EQ(fonts.Slot(3 * fonts.SlotCount() + 6).actualWidth, 4 * fonts.Slot(0).actualWidth);
}

}  // namespace
}  // namespace ql::gui::test
