// The terminal window's messages and services on a live session in a host
// window: the message table through ProcessWindowsMessage, the GUI
// session's kernel messages that the window serves through CustomMessage,
// and the font settings written through the property interface.
#include <string>

#include "api/kernelmessages.h"
#include "framework/fontspec.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "guikerneltesting.h"
#include "platform/guiwindows.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

class WindowMessagesTest : public GuiKernelTest {
 protected:
  LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, uint64_t lParam = 0) const {
    return Kernel().ProcessWindowsMessage(Session(), window, message, wParam, lParam);
  }
  // The cast drops the const, and the kernel writes its answer into the record behind the pointer.
  // A query such as kKernelMsgCellInfo therefore needs a record that is really writable, and one
  // that outlives the call.
  int64_t Custom(uint32_t message, uint64_t wParam, const void* lParam) const {
    return Kernel().CustomMessage(Session(), message, wParam, reinterpret_cast<uint64_t>(lParam));
  }
  // EXPECT is used because a fatal assertion cannot stand in a function that returns a value.
  // After a failed read the test goes on with whatever the font holds.
  TFontSpec BaseFont() const {
    TFontSpec font(u"");
    uint64_t size = sizeof font;
    EXPECT_EQ(Kernel().PropGetValueW(Session(), u"BaseFont", kPropFont, &font, &size), 0);
    return font;
  }
  // The size passed in counts bytes: 256 for the 128 characters. The buffer starts zeroed, so if
  // the read writes nothing the result is an empty string.
  std::u16string Text(const char16_t* name) const {
    char16_t buffer[128] = {};
    uint64_t size = sizeof buffer;
    EXPECT_EQ(Kernel().PropGetValueW(Session(), name, kPropWideText, buffer, &size), 0);
    return buffer;
  }
};

TEST_F(WindowMessagesTest, TheMessageTableAnswersAsTheWindowsProcedure) {
  // The same window again changes nothing: the screen and its cells stay.
  HostSends("KEPT");
  // The host's text arrives with a delay, so the cell is read only once the row shows it. Column 1
  // of KEPT then holds the E that is looked for after the window is lent again.
  ASSERT_TRUE(RunUntil([&] { return ReadRow(0, 4) == u"KEPT"; }));
  CellInfoRecord before{};
  before.column = 1;
  ASSERT_EQ(Custom(kKernelMsgCellInfo, 0, &before), TE_OK);
  ASSERT_EQ(Kernel().SetRemoteWindow(Session(), Handle()), 0);
  CellInfoRecord after{};
  after.column = 1;
  ASSERT_EQ(Custom(kKernelMsgCellInfo, 0, &after), TE_OK);
  EXPECT_EQ(ReadRow(0, 4), u"KEPT");
  EXPECT_EQ(char16_t{after.character}, u'E');
  EXPECT_EQ(int32_t{after.cellHeight}, int32_t{before.cellHeight});
  EXPECT_EQ(int32_t{after.cellWidth}, int32_t{before.cellWidth});
  EXPECT_EQ(std::u16string(after.faceName), std::u16string(before.faceName));
  EXPECT_EQ(int32_t{after.fontSlot}, int32_t{before.fontSlot});
  // A second session whose window has no host window yet.
  uint64_t other = 0;
  // This session is started but never given a window through SetRemoteWindow. The erase message
  // that answers 1 for the fixture's session must answer 0 here, even with the same handle.
  ASSERT_EQ(Kernel().SessionCreate(&other), 0);
  Home().WriteFile("other.qlc", SessionFile());
  ASSERT_EQ(Kernel().SessionStartW(other, Home().WidePath("other.qlc").c_str()), 0);
  CellInfoRecord cell{};
  cell.row = 0;
  cell.column = 0;
  // The records are nested: the window message's lParam points to this one, which in turn points
  // to cell. Both have to live until the loop below has run.
  ForwardedKernelMessage forwarded{kKernelMsgCellInfo, 0, &cell};
  const struct {
    const char* name;
    uint64_t session;
    HWND window;
    UINT message;
    uint64_t lParam;
    LRESULT result;
  } cases[] = {
      {"erasing: painting covers the area", Session(), Handle(), WM_ERASEBKGND, 0, 1},
      {"an input method's character", Session(), Handle(), WM_IME_CHAR, 0, 1},
      {"an input method's selection", Session(), Handle(), WM_IME_SELECT, 0, 0},
      {"no window", Session(), nullptr, WM_ERASEBKGND, 0, 0},
      {"before a window is lent", other, Handle(), WM_ERASEBKGND, 0, 0},
      {"a kernel message without its record", Session(), Handle(), kTermWinMsgKernelMessage, 0, TE_INVALID_PARAM},
      {"a kernel message with its record", Session(), Handle(), kTermWinMsgKernelMessage,
       reinterpret_cast<uint64_t>(&forwarded), TE_OK},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Kernel().ProcessWindowsMessage(c.session, c.window, c.message, 0, c.lParam), c.result) << c.name;
  // The cell started zeroed, so 20 by 10 shows that the last case filled the inner record and did
  // not merely return TE_OK.
  EXPECT_EQ(cell.cellHeight, 20);
  EXPECT_EQ(cell.cellWidth, 10);
  // Shutdown is asked for again as long as it answers 910, and the session is destroyed only after
  // that wait.
  ql::testing::RunUntil([&] { return Kernel().SessionShutdown(other) != 910; });
  Kernel().SessionDestroy(other);
}

TEST_F(WindowMessagesTest, TheSessionsKernelMessagesReachTheWindow) {
  // Row 1 in double width: the column is halved in place.
  HostSends("\r\n\x1b#6ABCDEFG");
  // The line break moves to row 1, and ESC # 6 makes that row double width before the letters are
  // written.
  ASSERT_TRUE(RunUntil([&] { return ReadRow(1, 7) == u"ABCDEFG"; }));
  CellInfoRecord cell{};
  cell.row = 1;
  // The column is both question and answer: 9 goes in, 9 / 2 rounds down to 4, and index 4 of
  // ABCDEFG is E.
  cell.column = 9;
  ASSERT_EQ(Custom(kKernelMsgCellInfo, 0, &cell), TE_OK);
  EXPECT_EQ(cell.column, 4);
  EXPECT_EQ(cell.character, u'E');
  EXPECT_EQ(cell.lineAttribute & 1, 1);
  EXPECT_EQ(cell.cellHeight, 20);
  EXPECT_NE(cell.faceName[0], 0);

  CellInfoRecord outside{};
  // Rows count from 0, so on a screen of 24 rows this is the first one past the end.
  outside.row = 24;
  CellInfoRecord wrongSize{};
  // A fresh record already carries a size the kernel accepts, as the query above shows, so only
  // the bad cases set it.
  wrongSize.size = 433;
  CellFromPointRecord point{};
  CellFromPointRecord wrongPoint{};
  wrongPoint.size = 16;
  const struct {
    const char* name;
    uint32_t message;
    uint64_t wParam;
    const void* record;
    int64_t result;
  } cases[] = {
      {"a cell outside the screen", kKernelMsgCellInfo, 0, &outside, TE_COORD_OUT_OF_RANGE},
      {"a cell record of another size", kKernelMsgCellInfo, 0, &wrongSize, TE_WRONGSIZE},
      {"no cell record", kKernelMsgCellInfo, 0, nullptr, TE_INVALID_PARAM},
      {"the cell at a point", kKernelMsgCellFromPoint, 0, &point, TE_OK},
      {"a point record of another size", kKernelMsgCellFromPoint, 0, &wrongPoint, TE_WRONGSIZE},
      {"no point record", kKernelMsgCellFromPoint, 0, nullptr, TE_INVALID_PARAM},
      {"no fixed size record", kKernelMsgWindowSize, kWindowSizeFixed, nullptr, TE_INVALID_PARAM},
  };
  for (const auto& c : cases) EXPECT_EQ(Custom(c.message, c.wParam, c.record), c.result) << c.name;
}

TEST_F(WindowMessagesTest, TheFontSettingsWriteTheBaseFontAndReadTheFontMade) {
  // A face name of 40 characters: the base font keeps 31.
  const std::u16string longName = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  ASSERT_EQ(Kernel().PropSetValueW(Session(), u"FontName", kPropWideText, longName.c_str()), 0);
  // The Windows face name field has 32 characters including the terminator. The write still
  // succeeds, and the name is cut after the letter e.
  EXPECT_EQ(std::u16string(BaseFont().logFont.lfFaceName), longName.substr(0, 31));
  // Strike-out and underline, in any order; read back in the font's order.
  ASSERT_EQ(Kernel().PropSetValueW(Session(), u"FontStyles", kPropWideText, u"su"), 0);
  const TFontSpec styled = BaseFont();
  EXPECT_EQ(styled.logFont.lfItalic, 0);
  EXPECT_EQ(styled.logFont.lfUnderline, 1);
  EXPECT_EQ(styled.logFont.lfStrikeOut, 1);
  // The letters went in as su, so the answer is built from the font's flags and does not repeat
  // the text written.
  EXPECT_EQ(Text(u"FontStyles"), u"us");
  // The height asked for is the cell made, and read back as made.
  ASSERT_EQ(Kernel().PropSetValueW(Session(), u"FontName", kPropWideText, u"QuillonSE"), 0);
  // The face has to be set back to QuillonSE first, because it is drawn with exactly the cell
  // asked for. With another face, 16 need not come back as 16.
  ASSERT_EQ(Kernel().PropSetValueW(Session(), u"CharHeight", kPropWideText, u"16"), 0);
  EXPECT_EQ(BaseFont().logFont.lfHeight, 16);
  EXPECT_EQ(Text(u"FontName"), u"QuillonSE");
  int32_t height = 0;
  uint64_t size = sizeof height;
  ASSERT_EQ(Kernel().PropGetValueW(Session(), u"CharHeight", kPropInteger, &height, &size), 0);
  EXPECT_EQ(height, 16);
  CellInfoRecord cell{};
  // There is no wait before this query, so the new cell must be in place by the time setting
  // CharHeight returns.
  ASSERT_EQ(Custom(kKernelMsgCellInfo, 0, &cell), TE_OK);
  EXPECT_EQ(cell.cellHeight, 16);
}

}  // namespace
}  // namespace ql::gui::test
