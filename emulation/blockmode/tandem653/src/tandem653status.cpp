// The status line on the screen's last row: the message field the host
// writes and the status word that shows the terminal's state. It is drawn
// on the display directly; it is no part of the store's pages. Also the
// session's colours taken again.
#include <algorithm>
#include <string_view>

#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "tandem653/tandem653.h"

namespace ql::tandem {
namespace {

// Where the message field and the status word stand from the right edge.
constexpr int32_t kMessageMargin = 18;
constexpr int32_t kStatusWordMargin = 16;
constexpr char16_t kEsc = 0x1B;
// ESC and this character: the next character is a Tandem video attribute
// for the cells that follow.
constexpr char16_t kAttributeIntroducer = u'6';

}  // namespace

CellAttr Tandem653Em::StatusAttribute() const {
  return {kCellReverse, currentAttribute.colour1, currentAttribute.colour2};
}

void Tandem653Em::SetStatusGeometry(int32_t rows, int32_t columns) {
  statusRow = rows - 1;
  messageWidth = std::clamp(columns - kMessageMargin, 0, static_cast<int32_t>(kStatusCells));
  statusColumn = columns - kStatusWordMargin;
}

void Tandem653Em::ClearStatusLine() {
  statusText.fill(u' ');
  RecolourStatusLine();
  statusWord.fill(u' ');
}

void Tandem653Em::RecolourStatusLine() {
  const CellAttr status = StatusAttribute();
  for (size_t i = 0; i < kStatusCells; ++i)
    statusAttributes[i] = static_cast<int32_t>(i) < messageWidth ? status : currentAttribute;
}

void Tandem653Em::WriteStatusMessage(std::u16string_view text) {
  statusText.fill(0);
  statusAttributes.fill(CellAttr{0, 0, 0});
  CellAttr running = StatusAttribute();
  size_t next = 0;
  for (int32_t i = 0; i < messageWidth; ++i) {
    const auto cell = static_cast<size_t>(i);
    if (next >= text.size()) break;
    const char16_t c = text[next++];
    if (c != kEsc) {
      statusText[cell] = c;
      statusAttributes[cell] = running;
      continue;
    }
    // An escape the text cuts short ends it.
    if (next >= text.size()) break;
    if (text[next++] != kAttributeIntroducer) continue;
    if (next >= text.size()) break;
    running = {MapIndexToFlags(text[next++] & 0x1F) | kCellReverse, currentAttribute.colour1, currentAttribute.colour2};
    statusAttributes[cell] = running;
  }
  if (statusRow > 0 && messageWidth > 0)
    store.Screen().WriteCells({statusRow, 1}, {statusRow, messageWidth}, statusText.data(), statusAttributes.data());
}

void Tandem653Em::UpdateStatusWord() {
  statusWord.fill(0);
  if (ShowStatusField) {
    std::u16string_view word = keyboardLocked   ? u"KBD LOCKED"
                               : !InBlockMode() ? u"CONV"
                               : insertActive   ? u"INSERT MODE"
                                                : u"BLOCK";
    std::copy(word.begin(), word.end(), statusWord.begin());
  }
  if (statusRow > 0)
    store.Screen().WriteRun(statusRow, statusColumn, statusWord.data(), static_cast<int32_t>(kStatusWordLength),
                            StatusAttribute());
}

void Tandem653Em::RedrawStatusLine() {
  if (statusRow <= 0) return;
  const ScreenOperations& screen = store.Screen();
  screen.WriteChar(statusRow, 0, u' ', currentAttribute);
  screen.WriteCells({statusRow, 1}, {statusRow, messageWidth + 1}, statusText.data(), statusAttributes.data());
  screen.WriteChar(statusRow, statusColumn - 1, u' ', currentAttribute);
  screen.WriteChar(statusRow, store.MemoryColumns() - 1, u' ', currentAttribute);
  UpdateStatusWord();
}

int32_t Tandem653Em::ReloadColours() {
  CellAttr attribute = currentAttribute;
  if (Session().KernelMessage(kKernelMsgDefaultAttribute, 0, reinterpret_cast<LPARAM>(&attribute)) != TE_OK)
    return TE_OK;
  currentAttribute = attribute;
  store.SetCurrentAttribute(currentAttribute);
  if (colourMap && StoredColourTable().empty()) colourMap->Reset(-1);
  RecolourStatusLine();
  RedrawStatusLine();
  return TE_OK;
}

}  // namespace ql::tandem
