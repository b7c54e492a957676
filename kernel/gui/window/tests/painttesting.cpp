#include "painttesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "framework/propertydef.h"
#include "manager/defaultscheme.h"
#include "platform/guiwindows.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {

uint32_t PalettePixel(int index) { return PixelOf(ql::kDefaultPalette.at(static_cast<size_t>(index))); }

std::string PaintTest::SessionFile() const {
  return "[Session]\nEmulation=" + Emulation() +
         "\nCommunications=\nAutoConnect=0\n[Colours]\nScheme=Terminal\n"
         "[Display]\nDisconScreenMode=" +
         std::to_string(DisconnectMode()) +
         "\nAutoScale=0\nVScrollMode=0\nHScrollMode=0\nCursorBlink=" + (CursorBlinks() ? "1" : "0") +
         "\nBaseFont=20 10 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"\n" + DisplaySettings();
}

DispDisplayInfoRecord PaintTest::Info() const {
  DispDisplayInfoRecord info{};
  info.Size = sizeof info;
  EXPECT_EQ(Kernel().DispGetDisplayInfo(Session(), &info), 0);
  return info;
}

wxPoint PaintTest::CellOrigin(int row, int col) const {
  const DispDisplayInfoRecord info = Info();
  const wxSize client = Window()->GetClientSize();
  return wxPoint((client.x - info.visibleColumns * kCellWidth) / 2 + (col - info.firstVisibleColumn) * kCellWidth,
                 (client.y - info.visibleRows * kCellHeight) / 2 + (row - info.firstVisibleRow) * kCellHeight);
}

wxImage PaintTest::Surface() const { return ql::testing::CaptureWindow(Handle()); }

uint32_t PaintTest::CellPixel(const wxImage& surface, int row, int col, int dx, int dy) const {
  const wxPoint at = CellOrigin(row, col);
  return ql::testing::PixelAt(surface, at.x + dx, at.y + dy);
}

int PaintTest::InkInCells(const wxImage& surface, int row, int col, uint32_t background, int cells) const {
  const wxPoint at = CellOrigin(row, col);
  return ql::testing::InkIn(surface, at.x, at.y, cells * kCellWidth, kCellHeight, background);
}

bool PaintTest::Send(const std::string& bytes, int row, const std::u16string& text) const {
  HostSends(bytes);
  return ql::testing::RunUntil([&] { return ReadRow(row, static_cast<int32_t>(text.size())) == text; });
}

void PaintTest::PaintPending() const {
  const wxSize client = Window()->GetClientSize();
  const RECT corner{client.x - 1, client.y - 1, client.x, client.y};
  constexpr COLORREF kMarker = 0x00FF00;
  Smear(corner, kMarker);
  EXPECT_TRUE(Repaint(corner, kMarker));
}

bool PaintTest::Repaint(const RECT& rect, COLORREF smear) const {
  InvalidateRect(Handle(), &rect, FALSE);
  const uint32_t colour = PixelOf(smear);
  return ql::testing::RunUntil([&] {
    const wxImage surface = Surface();
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x)
        if (ql::testing::PixelAt(surface, x, y) == colour) return false;
    return true;
  });
}

void PaintTest::Smear(const RECT& rect, COLORREF colour) const {
  HDC dc = GetDC(Handle());
  ASSERT_NE(dc, nullptr);
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
  ReleaseDC(Handle(), dc);
}

void PaintTest::Set(const char16_t* name, const std::u16string& value) const {
  ASSERT_EQ(Kernel().PropSetValueW(Session(), name, kPropWideText, value.c_str()), 0) << ql::Utf16ToUtf8(name);
}

void PaintTest::UseScheme(const std::u16string& name,
                          const std::vector<std::pair<std::string, std::string>>& keys) const {
  const std::string path = Home().Path(".config/Corvane/Quillon4/quillon.clr");
  const std::u16string colourFile = ql::Utf8ToUtf16(path);
  const std::string colours = ql::testing::TempHome::ReadFile(path);
  size_t at = colours.find("[Colours_Terminal]");
  ASSERT_NE(at, std::string::npos);
  at = colours.find('\n', at) + 1;
  const size_t end = std::min(colours.find("\n[", at), colours.size());
  std::map<std::string, std::string> entries;
  for (size_t line = at; line < end;) {
    size_t next = colours.find('\n', line);
    if (next == std::string::npos || next > end) next = end;
    std::string entry = colours.substr(line, next - line);
    line = next + 1;
    if (!entry.empty() && entry.back() == '\r') entry.pop_back();
    const size_t equals = entry.find('=');
    if (equals != std::string::npos) entries[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  for (const auto& [key, value] : keys) entries[key] = value;
  const std::u16string section = u"Colours_" + name;
  for (const auto& [key, value] : entries)
    ASSERT_EQ(Kernel().PropWriteDirectW(colourFile.c_str(), section.c_str(), ql::Utf8ToUtf16(key).c_str(),
                                        ql::Utf8ToUtf16(value).c_str()),
              0);
  ASSERT_EQ(Kernel().PropWriteDirectW(colourFile.c_str(), u"ColourSchemes", name.c_str(), u"1"), 0);
  Set(u"ColourScheme", name);
}

RECT PaintTest::CellsRect(int row, int col, int rows, int cols) const {
  const wxPoint at = CellOrigin(row, col);
  return RECT{at.x, at.y, at.x + cols * kCellWidth, at.y + rows * kCellHeight};
}

}  // namespace ql::gui::test
