// The underscore at every cell height from 8 to 40 pixels, in the text
// faces of the sessions a person starts with: in cells of the base font's
// size, and in cells scaled smoothly to the window, where some rows are a
// pixel shorter than the cell the face fills; every row shows it.
#include <map>
#include <string>

#include "api/kernelmessages.h"
#include "painttesting.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

constexpr uint32_t kBlack = 0x000000;
constexpr int32_t kRows = 24;
// The faces of the installation's default session and of the sessions
// that name none of their own.
constexpr const char* kFaces[] = {"Monospace", "Courier New"};

class UnderscoreHeightsTest : public PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    std::string bytes = "\x1b[?25l";
    for (int32_t row = 0; row < kRows; ++row) bytes += "\x1b[" + std::to_string(row + 1) + ";1Ha_b";
    ASSERT_TRUE(Send(bytes, kRows - 1, u"a_b"));
  }
  bool Resize(int width, int height) const {
    Frame()->SetClientSize(width, height);
    return RunUntil([&] { return Window()->GetClientSize() == wxSize(width, height); });
  }
  std::pair<int32_t, int32_t> CellAt(int32_t x, int32_t y) const {
    CellFromPointRecord record{};
    record.x = x;
    record.y = y;
    EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgCellFromPoint, 0, reinterpret_cast<uint64_t>(&record)), 0);
    return {record.row, record.column};
  }
  int32_t CellHeight() const {
    CellInfoRecord record{};
    record.row = 0;
    record.column = 1;
    EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgCellInfo, 0, reinterpret_cast<uint64_t>(&record)), 0);
    return record.cellHeight;
  }
  // The rows, each "a_b", whose underscore cell (column 1) shows no ink,
  // with their pixel rows; empty when every row shows it. The cells' pixels
  // come from the window's points.
  std::string RowsWithoutUnderscore() const {
    PaintPending();
    const wxSize client = Window()->GetClientSize();
    std::map<int32_t, std::pair<int, int>> rows;
    for (int y = 0; y < client.y; ++y) {
      const auto [entry, added] = rows.try_emplace(CellAt(1, y).first, y, y);
      entry->second.second = y;
    }
    int left = -1;
    int right = -1;
    for (int x = 0; x < client.x; ++x)
      if (CellAt(x, rows.begin()->second.first).second == 1) {
        if (left < 0) left = x;
        right = x;
      }
    const wxImage surface = Surface();
    std::string missing;
    for (const auto& [row, span] : rows) {
      if (row < 0 || row >= kRows) continue;
      if (ql::testing::InkIn(surface, left, span.first, right - left + 1, span.second - span.first + 1, kBlack) == 0)
        missing += std::to_string(row) + " (pixels " + std::to_string(span.first) + "-" + std::to_string(span.second) +
                   ") ";
    }
    return missing;
  }
};

TEST_F(UnderscoreHeightsTest, EveryRowShowsItInCellsOfTheBaseFontsHeight) {
  ASSERT_TRUE(Resize(1200, 990));
  for (const char* face : kFaces) {
    for (int height = 8; height <= 40; ++height) {
      SCOPED_TRACE(std::string(face) + " " + std::to_string(height));
      Set(u"BaseFont", ql::Utf8ToUtf16(std::to_string(height) + " 0 0 0 400 0 0 0 0 0 0 0 0 \"" + face + "\""));
      EXPECT_EQ(RowsWithoutUnderscore(), "") << "cells " << CellHeight() << " high";
    }
  }
}

// Scaled smoothly, the cell is the window's height for the rows rounded up
// and the rows left over lose a pixel each: a window a few pixels short of
// whole cells gives rows of two heights.
TEST_F(UnderscoreHeightsTest, EveryRowShowsItInCellsScaledToTheWindow) {
  Set(u"AutoScale", u"1");
  Set(u"SmoothScaling", u"1");
  for (const char* face : kFaces) {
    Set(u"BaseFont", ql::Utf8ToUtf16(std::string("20 10 0 0 400 0 0 0 0 0 0 0 0 \"") + face + "\""));
    for (int height = 8; height <= 40; ++height) {
      for (int shortBy : {0, 5, 11}) {
        const int width = 80 * std::min(height / 2, 15);
        const int total = kRows * height - shortBy;
        SCOPED_TRACE(std::string(face) + " " + std::to_string(width) + "x" + std::to_string(total));
        ASSERT_TRUE(Resize(width, total));
        EXPECT_EQ(RowsWithoutUnderscore(), "") << "cells " << CellHeight() << " high";
      }
    }
  }
}

}  // namespace
}  // namespace ql::gui::test
