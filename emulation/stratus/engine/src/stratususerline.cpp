// The user line a build shows straight on the display, on the row below the
// screen: ESC f and ESC _ 1 load it (parser modes 2 and 4) and show it as
// the text arrives, ESC h hides it, ESC g shows it again; ESC _ 0 drops a
// counted text (parser mode 5).
#include <algorithm>

#include "api/cellattr.h"
#include "emulbase/emulsession.h"
#include "stratus/stratussequences.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {
namespace {

constexpr CellAttr kNormal{0, 0, 15};
constexpr CellAttr kUserLineFill{kCellReverse, 0, 15};
constexpr CellAttr kHiddenLine{kCellHidden, 0, 15};

}  // namespace

void TviStratusEx::StartUserLine() {
  StartUserLineLoad(kParserLineLoad);
  LineBuffer& line = lines_.buffers[kBufferB];
  line.characters[0] = u' ';
  line.attributes[0] = kNormal;
  screen_.WriteChar(UserLineRow(), 0, u' ', kNormal);
  FillUserLine(1, kUserLineFill, false);
}

// Until the load ends its text goes into the user line in the text set.
void TviStratusEx::StartUserLineLoad(int32_t parserMode) {
  SelectParserMode(parserMode);
  if (graphicsMode_) ComposeHostMap(HostMapMode::kText);
  CurrentPageRecord().mode.loadState = kLoadLine;
  userLineShown_ = true;
  userLineLoaded_ = true;
  lines_.userLineColumn = 1;
}

// The stored line follows the display: where the fill writes spaces, an
// earlier load's text does not come back with the next write.
void TviStratusEx::FillUserLine(int32_t start, const CellAttr& attribute, bool keepCharacters) {
  LineBuffer& line = lines_.buffers[kBufferB];
  if (start >= columns_) return;
  std::fill(line.attributes.begin() + start, line.attributes.begin() + columns_, attribute);
  if (!keepCharacters) std::fill(line.characters.begin() + start, line.characters.begin() + columns_, u' ');
  screen_.FillRect({UserLineRow(), start}, {UserLineRow(), columns_ - 1}, attribute, kWholeAttributeMask, u' ');
}

// The write index stays within the screen's columns: a line full there,
// or an HT past them, ends the load, and the rest is host text again.
int32_t TviStratusEx::AppendUserLineText(const char16_t* text, int32_t count) {
  LineBuffer& line = lines_.buffers[kBufferB];
  int32_t& at = lines_.userLineColumn;
  at = std::clamp(at, 0, columns_);
  const int32_t taken = std::min(count, columns_ - at);
  const EmulSession& session = Session();
  for (int32_t i = 0; i < taken; ++i) line.characters[static_cast<size_t>(at++)] = session.TranslateChar(text[i]);
  if (at == columns_) EndLoadMode();
  if (userLineShown_) {
    screen_.KeepOnWrite(false, true, false);
    screen_.WriteRun(UserLineRow(), 0, line.characters.data(), at, kNormal);
    screen_.KeepOnWrite(false, false, false);
  }
  return taken;
}

// HT c: a column past the line's end ends the load as a full line does.
void TviStratusEx::DirectUserLineColumn(char16_t code) {
  if (code < u' ') return;
  lines_.userLineColumn = std::min<int32_t>(code - u' ', columns_);
  if (lines_.userLineColumn == columns_) EndLoadMode();
}

void TviStratusEx::ShowDirectUserLine() {
  if (!userLineLoaded_) return;
  userLineShown_ = true;
  screen_.KeepOnWrite(true, false, false);
  screen_.WriteCells({UserLineRow(), 0}, {UserLineRow(), columns_ - 1}, nullptr,
                     lines_.buffers[kBufferB].attributes.data());
  screen_.KeepOnWrite(false, false, false);
  UpdateStatusLine(kRefreshNothing);
}

// The stored line stays as it is.
void TviStratusEx::HideDirectUserLine() {
  userLineShown_ = false;
  screen_.KeepOnWrite(true, false, false);
  screen_.FillRect({UserLineRow(), 0}, {UserLineRow(), columns_ - 1}, kHiddenLine, kWholeAttributeMask, u' ');
  screen_.KeepOnWrite(false, false, false);
}

void TviStratusEx::LoadDirectUserLine(char16_t mode) {
  StartUserLineLoad(kParserLineLoadEnd);
  const bool keepCharacters = mode != u'0';
  if (keepCharacters) screen_.KeepOnWrite(true, false, false);
  FillUserLine(0, kUserLineFill, keepCharacters);
  if (keepCharacters) screen_.KeepOnWrite(false, false, false);
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::DropCountedLine() {
  SelectParserMode(kParserCountedText);
  CurrentPageRecord().mode.loadState = kLoadCountedText;
  droppedText_ = 0;
}

}  // namespace ql::stratus
