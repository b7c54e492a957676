// The colour scheme's background image behind the cells of a live session:
// a small BMP tiled, centred and stretched over the screen, sampled at the
// pixels where each mode puts its four colours.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "framework/propertydef.h"
#include "guikerneltesting.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kYellow = 0xFFFF00;

// Low byte first, as BMP files want it, whatever the machine's own byte order.
void Put16(std::string& out, uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, static_cast<uint16_t>(value & 0xFFFF));
  Put16(out, static_cast<uint16_t>(value >> 16));
}

// A 24-bit BMP of two by two pixels: red, green on top; blue, yellow below.
std::string TwoByTwoBitmap() {
  std::string pixels;
  // Rows bottom-up, BGR, each padded to four bytes.
  for (const auto& row : {std::vector<uint32_t>{kBlue, kYellow}, std::vector<uint32_t>{kRed, kGreen}}) {
    for (uint32_t colour : row) {
      // Blue is the low byte of 0xRRGGBB and goes first: kRed becomes 00 00 FF.
      pixels += static_cast<char>(colour & 0xFF);
      pixels += static_cast<char>((colour >> 8) & 0xFF);
      pixels += static_cast<char>(colour >> 16);
    }
    // Two pixels take 6 bytes, so 2 more fill the row to 8; the pixel data is 16 bytes in all.
    pixels += std::string(2, '\0');
  }
  std::string file = "BM";
  // The headers take 14 and 40 bytes, hence the pixel offset of 54 below and a file size of 70.
  Put32(file, static_cast<uint32_t>(54 + pixels.size()));
  Put32(file, 0);
  Put32(file, 54);
  Put32(file, 40);
  Put32(file, 2);
  // A positive height declares the rows to be stored bottom-up, which is why blue and yellow were
  // added first.
  Put32(file, 2);
  Put16(file, 1);
  Put16(file, 24);
  Put32(file, 0);
  Put32(file, static_cast<uint32_t>(pixels.size()));
  Put32(file, 2835);
  Put32(file, 2835);
  Put32(file, 0);
  Put32(file, 0);
  return file + pixels;
}

// Adds colour schemes to the file in the test's home and locates the text area, so that samples
// can be given relative to the screen's first pixel.
class WindowBackgroundTest : public GuiKernelTest {
 protected:
  // A scheme that is the one in force with the image in a mode, added to
  // the colour file through the kernel's own INI access.
  void AddScheme(const std::u16string& name, const std::string& image, int mode) const {
    const std::u16string colourFile = ql::Utf8ToUtf16(Home().Path(".config/Corvane/Quillon4/quillon.clr"));
    const std::string colours = ql::testing::TempHome::ReadFile(Home().Path(".config/Corvane/Quillon4/quillon.clr"));
    size_t at = colours.find("[Colours_Terminal]");
    ASSERT_NE(at, std::string::npos) << colours.substr(0, 300);
    at = colours.find('\n', at) + 1;
    // The section ends at the newline before the next heading, or at the end of the file, where
    // find gives npos and min picks the size.
    const size_t end = std::min(colours.find("\n[", at), colours.size());
    const std::u16string section = u"Colours_" + name;
    for (size_t line = at; line < end;) {
      size_t next = colours.find('\n', line);
      if (next == std::string::npos || next > end) next = end;
      std::string entry = colours.substr(line, next - line);
      line = next + 1;
      // Cut off, or the carriage return would become part of the copied value.
      if (!entry.empty() && entry.back() == '\r') entry.pop_back();
      const size_t equals = entry.find('=');
      if (equals == std::string::npos) continue;
      ASSERT_EQ(Kernel().PropWriteDirectW(colourFile.c_str(), section.c_str(),
                                          ql::Utf8ToUtf16(entry.substr(0, equals)).c_str(),
                                          ql::Utf8ToUtf16(entry.substr(equals + 1)).c_str()),
                0);
    }
    const std::u16string modeText = ql::Utf8ToUtf16(std::to_string(mode));
    // Written after the copy, so that a line copied from the base scheme cannot replace the image
    // settings.
    ASSERT_EQ(Kernel().PropWriteDirectW(colourFile.c_str(), section.c_str(), u"UseBgGraphic", u"1"), 0);
    ASSERT_EQ(Kernel().PropWriteDirectW(colourFile.c_str(), section.c_str(), u"GraphicFile",
                                        ql::Utf8ToUtf16(image).c_str()),
              0);
    ASSERT_EQ(Kernel().PropWriteDirectW(colourFile.c_str(), section.c_str(), u"GraphicMode", modeText.c_str()), 0);
    // The name is listed last, once its section is complete.
    ASSERT_EQ(Kernel().PropWriteDirectW(colourFile.c_str(), u"ColourSchemes", name.c_str(), u"1"), 0);
  }
  // The screen's top-left pixel on the window: 24 by 80 cells of 20 by 10,
  // centred.
  wxPoint TextOrigin() const {
    const wxSize client = Window()->GetClientSize();
    // 80 columns of 10 and 24 rows of 20 make 800 by 480. A client area of 810 by 490 puts the
    // origin at (5, 5); a smaller one than the screen would make it negative, so the test waits
    // for the size first.
    return wxPoint((client.x - 800) / 2, (client.y - 480) / 2);
  }
};

TEST_F(WindowBackgroundTest, TheImageIsTiledCentredOrStretchedBehindTheCells) {
  const std::string image = Home().Path("four.bmp");
  {
    // The block closes the stream, so the whole image is on disk before a scheme names it.
    std::ofstream out(image, std::ios::binary);
    out << TwoByTwoBitmap();
  }
  ASSERT_TRUE(RunUntil([&] { return Window()->GetClientSize().x >= 800 && Window()->GetClientSize().y >= 480; }));
  struct Sample {
    int x;
    int y;
    uint32_t colour;
  };
  // Tiled, the parity of x and y picks the colour: (102, 50) is even in both, so red, and (799,
  // 479) odd in both, so yellow. Centred, the image starts at (800 - 2) / 2 = 399 and (480 - 2) /
  // 2 = 239, with black around it. Stretched, each pixel fills 400 by 240, and the samples keep
  // well away from the seams.
  const struct {
    const char16_t* scheme;
    int mode;
    std::vector<Sample> samples;
  } modes[] = {
      {u"BgTiled", 1, {{0, 0, kRed}, {1, 0, kGreen}, {0, 1, kBlue}, {1, 1, kYellow}, {102, 50, kRed}, {799, 479, kYellow}}},
      {u"BgCentred", 3, {{399, 239, kRed}, {400, 239, kGreen}, {399, 240, kBlue}, {400, 240, kYellow}, {10, 10, 0}}},
      {u"BgStretched", 2, {{100, 100, kRed}, {700, 100, kGreen}, {100, 380, kBlue}, {700, 380, kYellow}}},
  };
  for (const auto& mode : modes) {
    SCOPED_TRACE(ql::Utf16ToUtf8(mode.scheme));
    // An assertion that fails inside AddScheme only leaves that function; this ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(AddScheme(mode.scheme, image, mode.mode));
    ASSERT_EQ(Kernel().PropSetValueW(Session(), u"ColourScheme", kPropWideText, mode.scheme), 0);
    const wxPoint origin = TextOrigin();
    wxImage surface;
    const Sample& first = mode.samples.front();
    // The first sample must differ from what the previous mode shows there, or the wait would end
    // on the old picture: (399, 239) is yellow when tiled and red when centred, (100, 100) black
    // when centred and red when stretched. The capture that matched serves the other samples too.
    ASSERT_TRUE(RunUntil([&] {
      surface = ql::testing::CaptureWindow(Handle());
      return ql::testing::PixelAt(surface, origin.x + first.x, origin.y + first.y) == first.colour;
    }));
    for (const Sample& sample : mode.samples)
      EXPECT_EQ(ql::testing::PixelAt(surface, origin.x + sample.x, origin.y + sample.y), sample.colour)
          << sample.x << "," << sample.y;
  }
}

}  // namespace
}  // namespace ql::gui::test
