// A display on a recording session link with a recording view, and the
// fixture of the display tests built on it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "display/display.h"
#include "historytesting.h"
#include "testsession.h"

namespace ql::display::test {

struct DisplayHarness {
  explicit DisplayHarness(TestSession::ClientCounts counts = TestSession::ClientCounts::kGiven) : session(counts) {
    display.SetView(&view);
  }

  // The text of a screen row, trailing blanks removed.
  std::u16string RowText(int32_t row) const {
    const ScreenImage& image = display.Image();
    std::u16string text(image.CharAt(row, 0), image.CharAt(row, 0) + image.Cols());
    return text.substr(0, text.find_last_not_of(u' ') + 1);
  }
  void WriteText(int32_t row, int32_t col, const std::u16string& text, CellAttr attr = ql::kBlankAttr) {
    display.WriteString(row, col, text.data(), static_cast<int32_t>(text.size()), attr, CellAttr{});
  }
  CellAttr AttrAt(int32_t row, int32_t col) const { return *display.Image().AttrAt(row, col); }
  uint32_t FlagsAt(int32_t row, int32_t col) const { return display.Image().AttrAt(row, col)->flags; }
  std::vector<ImageChangeInfo> ImageChanges() const {
    std::vector<ImageChangeInfo> changes;
    for (const RaisedEvent& event : session.EventsOf(NEV_IMAGECHANGED)) changes.push_back(event.As<ImageChangeInfo>());
    return changes;
  }

  TestSession session;
  TDisplay display{session};
  RecordingView view;
};

class DisplayTest : public ::testing::Test, public DisplayHarness {};

}  // namespace ql::display::test
