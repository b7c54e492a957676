// Fitting fonts to cells on real faces (DejaVu Sans Mono, Liberation Mono,
// DejaVu Sans as a proportional face, the drawn symbol face and the
// backend's raster stand-in), with the search's trace lines as they read.
#include <string>
#include <vector>

#include "fontstesting.h"
#include "guifonts/fontcreator.h"

namespace ql::gui::test {
namespace {

class FontCreatorTest : public FontsTest {
 protected:
  // Creates the font, deletes it, and gives its actual size (height, width).
  std::pair<int32_t, int32_t> Fit(const TFontRequest& request, int32_t height, int32_t width,
                                  FontInfo* info = nullptr) {
    int32_t actualHeight = -1;
    int32_t actualWidth = -1;
    HFONT font = creator_.CreateFont(request, height, width, actualHeight, actualWidth, info);
    EXPECT_NE(font, nullptr);
    if (font) {
      EXPECT_TRUE(DeleteObject(font));
    }
    return {actualHeight, actualWidth};
  }
  static TFontRequest Request(const char16_t* face, int32_t fitMode = 1, float widthFactor = 3.68f) {
    TFontRequest request;
    request.faceName = face;
    request.fitMode = fitMode;
    request.widthFactor = widthFactor;
    return request;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
      if (line.starts_with(prefix)) found.push_back(line);
    return found;
  }

  TFontCreator creator_{*this};
};

constexpr char kExit[] = "  FindBestFit() - exit! --------------------------------------";

TEST_F(FontCreatorTest, AnOscillatingSearchEndsOnLoopTwoWithTheBestFitAndIsRemembered) {
  // The raster stand-in comes in cell heights 13, 16 and 20: 14 gives 13,
  // 15 gives 16, and 14 again was tried.
  EXPECT_EQ(Fit(Request(u"QuillonTestRaster"), 14, 8), std::make_pair(13, 8));
  const std::vector<std::string> expected = {
      "FindBestFit(Required=(w=8,h=14), FaceName=QuillonTestRaster)--------------------------------------------",
      "  TextExtentSize for 10 characters = (80, 13), 1 char = (8, 13) : FaceName=QuillonTestRaster",
      "  TFontFace::FindBestFit : RequestedFaceName=QuillonTestRaster, ActualFaceName=QuillonTestRaster, "
      "Req=(w=8,h=14), Try=(8,14), ActualMaxWidth=8, Metrics.tmHeight=13, FixedWidth=1",
      "  TFontFace::FindBestFit - no match - will try (w=8,h=15) next",
      "  TextExtentSize for 10 characters = (80, 16), 1 char = (8, 16) : FaceName=QuillonTestRaster",
      "  TFontFace::FindBestFit : RequestedFaceName=QuillonTestRaster, ActualFaceName=QuillonTestRaster, "
      "Req=(w=8,h=14), Try=(8,15), ActualMaxWidth=8, Metrics.tmHeight=16, FixedWidth=1",
      "  TFontFace::FindBestFit - no match - will try (w=8,h=14) next",
      "  TFontFace::FindBestFit - endless loop type 2 detected - exit.",
      "  TFontFace::FindBestFit - finished on inexact (best fit) size (w=8,h=13).",
      kExit,
      "TFontCreator::CreateFont : Facename=\"QuillonTestRaster\", Required=(w=8,h=14), Actual=(w=8,h=13)",
  };
  EXPECT_EQ(TakeLines(), expected);
  EXPECT_EQ(log_->Depth(), 0);

  // The best fit was remembered under the size asked for: one creation, one
  // line.
  EXPECT_EQ(Fit(Request(u"QuillonTestRaster"), 14, 8), std::make_pair(13, 8));
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"TFontCreator::CreateFont : Facename=\"QuillonTestRaster\", "
                                                  "Required=(w=8,h=14), Actual=(w=8,h=13)"});
}

TEST_F(FontCreatorTest, ARasterFaceIsRaisedToSixByFiveAndTallerAtEveryTryEndsOnLoopOne) {
  FontInfo info;
  // Under fit mode 1 nothing fits: the last font tried comes back, taller
  // than the cell, after the same size four times.
  EXPECT_EQ(Fit(Request(u"QuillonTestRaster"), 5, 4, &info), std::make_pair(13, 5));
  EXPECT_EQ(info.fontType, kFontTypeOther);
  EXPECT_EQ(info.fixedWidth, 1);
  const std::vector<std::string> lines = TakeLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(),
            "FindBestFit(Required=(w=5,h=6), FaceName=QuillonTestRaster)--------------------------------------------");
  EXPECT_EQ(Starting(lines, "  TFontFace::FindBestFit : ").size(), 4u);
  EXPECT_TRUE(Has(lines, "  TFontFace::FindBestFit - no match - will try (w=5,h=2) next"));
  EXPECT_TRUE(Has(lines, "  TFontFace::FindBestFit - endless loop type 1 detected - exit."));
  EXPECT_FALSE(Has(lines, "  TFontFace::FindBestFit - height/width of 0 detected - exit."));
  EXPECT_TRUE(Has(lines, "  TFontFace::FindBestFit - finished on inexact (no best fit) size (w=5,h=13)."));
  EXPECT_EQ(lines.back(),
            "TFontCreator::CreateFont : Facename=\"QuillonTestRaster\", Required=(w=4,h=5), Actual=(w=5,h=13)");

  // Only a cell smaller in both dimensions is raised.
  Fit(Request(u"QuillonTestRaster"), 5, 8);
  EXPECT_EQ(TakeLines().front(),
            "FindBestFit(Required=(w=8,h=5), FaceName=QuillonTestRaster)--------------------------------------------");
}

TEST_F(FontCreatorTest, SizesAreClampedToOneAndFourHundred) {
  Fit(Request(u"DejaVu Sans Mono"), 0, 0);
  std::vector<std::string> lines = TakeLines();
  EXPECT_EQ(lines.front(),
            "FindBestFit(Required=(w=1,h=1), FaceName=DejaVu Sans Mono)--------------------------------------------");
  EXPECT_TRUE(Starting(lines, "  TFontFace::FindBestFit : ")[0].find("Req=(w=1,h=1), Try=(1,1)") != std::string::npos);
  Fit(Request(u"DejaVu Sans Mono"), 401, 500);
  lines = TakeLines();
  EXPECT_EQ(lines.front(),
            "FindBestFit(Required=(w=400,h=400), FaceName=DejaVu Sans Mono)--------------------------------------------");
  EXPECT_TRUE(
      lines.back().starts_with("TFontCreator::CreateFont : Facename=\"DejaVu Sans Mono\", Required=(w=500,h=401), "))
      << lines.back();
}

TEST_F(FontCreatorTest, ACachedSizeWritesOnlyTheCreateFontLineForEitherFitMode) {
  const auto first = Fit(Request(u"DejaVu Sans Mono", 1), 20, 10);
  std::vector<std::string> lines = TakeLines();
  EXPECT_GT(lines.size(), 1u);
  // The same face under fit mode 0: the same face and cache.
  EXPECT_EQ(Fit(Request(u"DejaVu Sans Mono", 0), 20, 10), first);
  lines = TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "TFontCreator::CreateFont : Facename=\"DejaVu Sans Mono\", Required=(w=10,h=20), Actual=(w=" +
                          std::to_string(first.second) + ",h=" + std::to_string(first.first) + ")");
  EXPECT_EQ(creator_.Faces().size(), 1u);
  // Another case of the name is another face; so is another style.
  Fit(Request(u"dejavu sans mono"), 20, 10);
  EXPECT_GT(TakeLines().size(), 1u);
  TFontRequest bold = Request(u"DejaVu Sans Mono");
  bold.bold = 1;
  Fit(bold, 20, 10);
  EXPECT_EQ(creator_.Faces().size(), 3u);
}

TEST_F(FontCreatorTest, FitModesChooseCandidatesThatStayInsideOrCover) {
  // The faces' own caches are shared by the fit modes: each face here is
  // searched under one mode only.
  for (int32_t height : {13, 16, 17, 24, 31}) {
    const int32_t width = height / 2;
    const auto inside = Fit(Request(u"DejaVu Sans Mono", 1), height, width);
    EXPECT_LE(inside.first, height);
    EXPECT_EQ(inside.second, width);
    EXPECT_GE(inside.first, height - 3);
    const auto covering = Fit(Request(u"Liberation Mono", 0), height, width);
    EXPECT_GE(covering.first, height);
    EXPECT_LE(covering.first, height + 3);
    EXPECT_EQ(covering.second, width);
  }
  // A mode other than 0 and 1 admits nothing: the last font tried comes
  // back, on no best fit.
  Fit(Request(u"QuillonTestRaster", 7), 14, 8);
  EXPECT_TRUE(Has(TakeLines(), "  TFontFace::FindBestFit - finished on inexact (no best fit) size (w=8,h=16)."));
}

TEST_F(FontCreatorTest, AProportionalFaceCountsItsWidthTimesTheFactor) {
  FontInfo info;
  // 11 wide: the average width 11 counts as 40, so the search narrows the
  // font until 3 x 3.68 is 11.
  EXPECT_EQ(Fit(Request(u"DejaVu Sans"), 20, 11, &info).second, 11);
  EXPECT_EQ(info.fixedWidth, 0);
  EXPECT_EQ(info.fontType, kFontTypeTrueType);
  EXPECT_EQ(info.actualFaceName, u"DejaVu Sans");
  std::vector<std::string> lines = TakeLines();
  const std::vector<std::string> attempts = Starting(lines, "  TFontFace::FindBestFit : ");
  ASSERT_FALSE(attempts.empty());
  EXPECT_NE(attempts.front().find("Try=(11,20), ActualMaxWidth=11,"), std::string::npos);
  EXPECT_NE(attempts.front().find("FixedWidth=0"), std::string::npos);
  EXPECT_EQ(Starting(lines, "  TFontFace::FindBestFit - no match - will try (w=10,").size(), 1u);

  // With factor 1 it is another face, whose width is its average width.
  EXPECT_EQ(Fit(Request(u"DejaVu Sans", 1, 1.0f), 20, 11).second, 11);
  EXPECT_EQ(creator_.Faces().size(), 2u);
  EXPECT_NE(Starting(TakeLines(), "  TFontFace::FindBestFit : ").front().find("Try=(11,20), ActualMaxWidth=11,"),
            std::string::npos);
}

TEST_F(FontCreatorTest, TheDrawnSymbolFaceIsFixedWidthAndFitsAtOnce) {
  for (const char16_t* face : {u"QuillonSE", u"Quillon SE"}) {
    FontInfo info;
    EXPECT_EQ(Fit(Request(face), 31, 15, &info), std::make_pair(31, 15));
    EXPECT_EQ(info.fixedWidth, 1);
    EXPECT_EQ(info.fontType, kFontTypeTrueType);
    EXPECT_EQ(info.actualFaceName, u"QuillonSE");
    const std::vector<std::string> lines = TakeLines();
    EXPECT_TRUE(Has(lines, "  TFontFace::FindBestFit - found actual size"));
    EXPECT_EQ(Starting(lines, "  TextExtentSize for 10 characters = (150, 31), 1 char = (15, 31) : FaceName=QuillonSE")
                  .size(),
              1u);
  }
}

TEST_F(FontCreatorTest, LevelSixListsTheLogicalFontAndTheMetricsOfEachTry) {
  TraceUpTo(6);
  Fit(Request(u"QuillonSE"), 20, 10);
  const std::vector<std::string> lines = TakeLines();
  const auto first = std::find(lines.begin(), lines.end(), "  Facename: QuillonSE");
  ASSERT_NE(first, lines.end());
  const std::vector<std::string> fields(first, first + 35);
  EXPECT_EQ(fields[1], "  LogFont.lfHeight: 20");
  EXPECT_EQ(fields[2], "  LogFont.lfWidth: 10");
  EXPECT_EQ(fields[5], "  LogFont.lfWeight: 400");
  EXPECT_EQ(fields[9], "  LogFont.lfCharSet: 1");
  EXPECT_EQ(fields[12], "  LogFont.lfQuality: 1");
  EXPECT_EQ(fields[14], "  LogFont.lfFaceName: QuillonSE");
  EXPECT_EQ(fields[15], "  TextMetrics.tmHeight: 20");
  EXPECT_EQ(fields[20], "  TextMetrics.tmAveCharWidth: 10");
  EXPECT_EQ(fields[26], "  TextMetrics.tmFirstChar: 0020");
  EXPECT_EQ(fields[27], "  TextMetrics.tmLastChar fffc");
  EXPECT_EQ(fields[33], "  TextMetrics.tmPitchAndFamily 54");
  EXPECT_EQ(fields[34], "  TextMetrics.tmCharSet 0");
  EXPECT_EQ(first[35].substr(0, 29), "  TFontFace::FindBestFit : Re");
}

}  // namespace
}  // namespace ql::gui::test
