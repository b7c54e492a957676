/*
 * Checks how TFontSpec fills a LOGFONTW from a face name or copies a given one, and how font sizes
 * convert between pixels and points, with 72 points to the inch. The vertical resolution comes
 * from the screen or from a device context passed in; the tests set the screen's through
 * SetScreenDpi.
 */
#include "framework/fontspec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi.h"

namespace ql::framework::test {

namespace {

TEST(FontSpecTest, DefaultFontForAFace) {
  const TFontSpec spec(u"Courier New");
  const LOGFONTW& f = spec.logFont;
  EXPECT_EQ(f.lfHeight, 0);
  EXPECT_EQ(f.lfWidth, 0);
  EXPECT_EQ(f.lfEscapement, 0);
  EXPECT_EQ(f.lfOrientation, 0);
  EXPECT_EQ(f.lfWeight, 400);
  EXPECT_EQ(f.lfItalic, 0);
  EXPECT_EQ(f.lfUnderline, 0);
  EXPECT_EQ(f.lfStrikeOut, 0);
  EXPECT_EQ(f.lfCharSet, 255);
  EXPECT_EQ(f.lfOutPrecision, 1);
  EXPECT_EQ(f.lfClipPrecision, 2);
  EXPECT_EQ(f.lfQuality, 1);
  EXPECT_EQ(f.lfPitchAndFamily, 0x31);
  EXPECT_EQ(std::u16string(f.lfFaceName), u"Courier New");
  EXPECT_EQ(spec.scale, 1.0f);
}

TEST(FontSpecTest, FaceNameIsCutTo31Characters) {
  struct Case {
    size_t length;
    size_t stored;
  };
  // LF_FACESIZE is 32 with the final NUL, so 31 characters fit and lengths 32 and 40 are cut. The
  // rest of the array must be zero, not just one unit.
  for (const Case& c : {Case{0, 0}, Case{30, 30}, Case{31, 31}, Case{32, 31}, Case{40, 31}}) {
    SCOPED_TRACE(c.length);
    std::u16string name;
    for (size_t i = 0; i < c.length; ++i) name += char16_t(u'A' + i % 26);
    const TFontSpec spec(name);
    EXPECT_EQ(std::u16string(spec.logFont.lfFaceName), name.substr(0, c.stored));
    for (size_t i = c.stored; i < LF_FACESIZE; ++i) EXPECT_EQ(spec.logFont.lfFaceName[i], 0) << i;
  }
}

TEST(FontSpecTest, FromLogFontCopiesEveryField) {
  LOGFONTW font{-17, 8, 900, 450, 700, 1, 1, 1, 0, 3, 4, 5, 0x02, u"Mono \u00C9"};
  const TFontSpec spec = TFontSpec::FromLogFont(font);
  EXPECT_EQ(std::memcmp(&spec.logFont, &font, sizeof font), 0);
  EXPECT_EQ(spec.scale, 1.0f);
}

class ScreenDpi : public ::testing::Test {
 protected:
  // A resolution set by one test would otherwise carry over into the next.
  void TearDown() override { ql::SetScreenDpi(0); }
};

TEST_F(ScreenDpi, ConversionsFollowTheVerticalResolution) {
  struct Case {
    int dpi;
    int pixels;
    int points;  // PixelsToPoints(pixels)
  };
  // The sign is dropped, as LOGFONT heights may be negative: -16 at 96 dpi is 16 * 72 / 96 = 12.
  for (const Case& c : {Case{96, -16, 12}, Case{96, 16, 12}, Case{96, 0, 0}, Case{96, -15, 11}, Case{96, 15, 11},
                        Case{120, -20, 12}, Case{120, 17, 10}, Case{120, -17, 10}}) {
    SCOPED_TRACE(::testing::Message() << c.dpi << " dpi, " << c.pixels << " px");
    ql::SetScreenDpi(c.dpi);
    EXPECT_EQ(PixelsToPoints(c.pixels), c.points);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(PixelsToPoints(c.pixels, screen), c.points);
    ReleaseDC(nullptr, screen);
  }
  struct Back {
    int dpi;
    int points;
    int pixels;  // PointsToPixels(points)
  };
  // This direction keeps the sign and cuts the fraction: 10 points at 120 dpi are 16.67 pixels and
  // give 16.
  for (const Back& c : {Back{96, 12, 16}, Back{96, 10, 13}, Back{96, -12, -16}, Back{96, 0, 0}, Back{120, 10, 16},
                        Back{120, 12, 20}, Back{120, 7, 11}}) {
    SCOPED_TRACE(::testing::Message() << c.dpi << " dpi, " << c.points << " pt");
    ql::SetScreenDpi(c.dpi);
    EXPECT_EQ(PointsToPixels(c.points), c.pixels);
  }
}

TEST(FontUnitsTest, ContextWithoutResolutionGivesZero) {
  // For a handle that yields no resolution both conversions answer 0, so PixelsToPoints must not
  // divide by it.
  HDC unknown = reinterpret_cast<HDC>(0x1234);
  EXPECT_EQ(PixelsToPoints(-16, unknown), 0);
  EXPECT_EQ(PointsToPixels(12, unknown), 0);
}

}  // namespace

}  // namespace ql::framework::test
