// The configuration elements of a GUI session of qln4gui.so on a real host
// under the test's X server: a termvt session over telnet.dll to telnetd
// on 127.0.0.1 running cat. A global key string given through the keyboard
// element types its macro when the user presses the key (xdotool), and the
// host echoes it; a palette given through the colours element recolours
// the window's normal cells and leaves the others.
#include "telnetsessiontesting.h"

#include <wx/frame.h>
#include <wx/window.h>

#include <memory>
#include <string>

#include "api/exports.h"
#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

// Red text on the normal colours, then what the user types comes back.
constexpr char kCatLogin[] = "#!/bin/sh\nprintf 'READY \\033[41mRED\\033[0m\\n'\nexec cat\n";

class GuiConfigTelnetTest : public TelnetSessionTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenWindow(kCatLogin, "Configuration element test"));
    setXml_ = LoadedExport<decltype(&ConfigSetXMLW)>("qln4gui.so", "ConfigSetXMLW");
    ASSERT_NE(setXml_, nullptr);
    Home().WriteFile("live.qlc", "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=1\n"
                                 "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                     std::to_string(telnetd_->Port()) + "\n[Colours]\nScheme=Terminal\n");
    ASSERT_EQ(Kernel().SessionStartW(session_, Home().WidePath("live.qlc").c_str()), 0);
    ASSERT_TRUE(RunUntil([&] { return RowOf(u"READY RED") >= 0; })) << "the host's first line";
  }

  int32_t Apply(int32_t id, const std::string& data) const {
    const std::u16string text = Utf8ToUtf16("<Config><Data>" + data + "</Data></Config>");
    return setXml_(session_, id, text.c_str());
  }

  // The first row that is the text, or -1; and how many rows are.
  int32_t RowOf(const std::u16string& text) const {
    for (int32_t row = 0; row < 25; ++row)
      if (Row(row) == text) return row;
    return -1;
  }
  int RowsShowing(const std::u16string& text) const {
    int rows = 0;
    for (int32_t row = 0; row < 25; ++row) rows += Row(row) == text ? 1 : 0;
    return rows;
  }

  CellFromPointRecord CellAt(int x, int y) const {
    CellFromPointRecord record{};
    record.x = x;
    record.y = y;
    record.row = record.column = -1;
    Kernel().CustomMessage(session_, kKernelMsgCellFromPoint, 0, reinterpret_cast<uint64_t>(&record));
    return record;
  }
  uint32_t Pixel(int x, int y) const { return ql::testing::PixelAt(ql::testing::CaptureWindow(handle_), x, y); }

  decltype(&ConfigSetXMLW) setXml_ = nullptr;
};

TEST_F(GuiConfigTelnetTest, AGlobalKeyStringGivenThroughTheKeyboardElementTypesItsMacro) {
  ASSERT_EQ(Apply(100, "<Item Element=\"GlobalKeyStrings\"><Map pkey=\"116\" string=\"hello{Return}\"/></Item>"),
            TE_OK);
  ASSERT_TRUE(FocusTerminal());
  ASSERT_TRUE(XDoTool::Key("F5"));
  // The terminal's echo and cat's copy.
  EXPECT_TRUE(RunUntil([&] { return RowsShowing(u"hello") >= 2; })) << ql::Utf16ToUtf8(Row(1));
}

TEST_F(GuiConfigTelnetTest, APaletteGivenThroughTheColoursElementRecoloursTheNormalCells) {
  const wxSize client = window_->GetClientSize();
  const int32_t redRow = RowOf(u"READY RED");
  ASSERT_GE(redRow, 0);
  // The middle of a blank cell in the middle of the screen, and a point
  // inside the cell of the "E" of RED (row redRow, column 7), found through
  // the window's own cell geometry.
  const int blankX = client.x / 2, blankY = client.y / 2;
  int redX = -1, redY = -1;
  for (int y = 0; y < client.y && redY < 0; ++y)
    if (CellAt(0, y).row == redRow) redY = y + 2;
  for (int x = 0; x < client.x && redX < 0 && redY >= 0; ++x)
    if (CellAt(x, redY).column == 7) redX = x + 2;
  ASSERT_GE(redX, 0);
  ASSERT_GE(redY, 0);
  uint32_t normal = 0, red = 0;
  ASSERT_TRUE(RunUntil([&] {
    normal = Pixel(blankX, blankY);
    red = Pixel(redX, redY);
    return normal != red && Pixel(blankX, blankY + 1) == normal;
  }));

  // Palette entry 0 (the normal background) becomes 0x804020, in the
  // colour file's order of blue, green and red.
  ASSERT_EQ(Apply(101, "<Item Element=\"ColourSchemeList\"><ColourScheme Element=\"(custom)\" operation=\"update\">"
                       "<palette index=\"0\" value=\"204080 7f0000 7f00 7f7f00 7f 7f007f 7f7f dddadd 7f7f7f ff0000 "
                       "ff00 ffff00 ff ff00ff ffff ffffff \"/></ColourScheme></Item>"),
            TE_OK);
  uint32_t after = normal;
  EXPECT_TRUE(RunUntil([&] {
    after = Pixel(blankX, blankY);
    return after == 0x804020;
  })) << std::hex << normal << " became " << after;
  EXPECT_EQ(Pixel(redX, redY), red) << "the red background keeps its colour";
  char16_t scheme[64] = {};
  uint64_t size = sizeof scheme;
  ASSERT_EQ(Kernel().PropGetValueW(session_, u"ColourScheme", kPropWideText, scheme, &size), 0);
  EXPECT_EQ(std::u16string(scheme), u"(custom)");
}

}  // namespace
}  // namespace ql::gui::test
