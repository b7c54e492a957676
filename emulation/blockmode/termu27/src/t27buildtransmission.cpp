// What the operator's Transmit, Line Transmit and Specify send, and the
// host's requests for the page: the region of the page read back into the
// terminal's transmission, sent over telnet or held for the next poll.
#include <algorithm>
#include <string>

#include "api/commsmessages.h"
#include "emulbase/emulsession.h"
#include "termu27/t27emex.h"

namespace ql::t27 {
namespace {

constexpr char16_t kEsc = u'\x1b';
constexpr char16_t kQuote = u'\x22';
constexpr char16_t kEnq = u'\x05';
constexpr char16_t kPollAnswer = u'p';
constexpr int32_t kRawSource = 3;
constexpr int32_t kReadTabStopFields = 0;
// Specify's ASCII coordinates: from 32, columns from 96 on as 31.
constexpr int32_t kAsciiOrigin = 32;
constexpr int32_t kAsciiColumns = 96;
constexpr char16_t kAsciiWideColumn = 31;
constexpr int32_t kAsciiPageOrigin = 31;
// The six characters ESC R B and ESC R C queue as the host's.
constexpr int32_t kRequestStars = 6;

bool Before(CellPosition a, CellPosition b) { return a.row < b.row || (a.row == b.row && a.column < b.column); }
bool AtOrBefore(CellPosition a, CellPosition b) { return !Before(b, a); }

}  // namespace

// The column goes before the row. Column 9, row 4 on page 1 is sent as 41, 36 and 32 in the ASCII
// form, or as 10, 5 and 1 in the other.
void T27EmEx::SendCursorPosition() {
  const BlockWindow* window = CurrentWindow();
  if (!window) return;
  const int32_t row = window->CursorRow();
  const int32_t column = window->CursorColumn();
  std::u16string text{kEsc, kQuote};
  if (SpecifyASCII) {
    // Column 95 gives 127, the highest value sent. Columns from 96 on all become 31, so the host
    // cannot tell them apart.
    text += column < kAsciiColumns ? static_cast<char16_t>(column + kAsciiOrigin) : kAsciiWideColumn;
    text += static_cast<char16_t>(row + kAsciiOrigin);
    if (SpecifyInclPage) text += static_cast<char16_t>(displayPage + kAsciiPageOrigin);
  } else {
    text += static_cast<char16_t>(column + 1);
    text += static_cast<char16_t>(row + 1);
    if (SpecifyInclPage) text += static_cast<char16_t>(displayPage);
  }
  Transmit(text);
}

// Kind 1 serves the host's requests and starts at the page's origin; other kinds depend on forms
// mode, mobile home and the buffer address. The end may have a column one past the last, such as
// {23, 80} on a page of 24 by 80, and ReadBackRegion copes with that.
T27EmEx::Region T27EmEx::TransmissionRegion(int32_t kind, CellPosition etx) const {
  const bool hasEtx = etx != kNoPosition;
  // The page's end, its last cell included.
  const CellPosition pageEnd{PageHeightInForce() - 1, SizeInForce().columns};
  const BlockWindow* window = CurrentWindow();
  const CellPosition address = window ? window->BufferAddress() : CellPosition{0, 0};
  if (kind == 1) {
    const CellPosition origin{0, 0};
    if (hasEtx) return {origin, etx};
    // Without an end mark the write position ends the region. At the origin that would leave
    // nothing to send, so the whole page is taken.
    return {origin, Before(origin, address) ? address : pageEnd};
  }
  if (DisplayPageInForms()) {
    const BlockField* field = screen.FieldAtCursor();
    const bool toCursor = FormsXmitToCursor;
    const bool justified = toCursor && field && field->Is(kFieldRightJustified);
    if (hasEtx) {
      const CellPosition start = justified ? screen.FieldStartPosition(field) : toCursor ? address : mobileHome;
      // An end mark that lies before the buffer address cannot close the region. With the address
      // at row 5 and the mark on row 3, the region runs to the page's end.
      return {start, AtOrBefore(address, etx) ? etx : pageEnd};
    }
    if (justified) {
      const CellPosition last = screen.FieldEndPosition(field);
      return {mobileHome, {last.row, last.column + 1}};
    }
    return {mobileHome, AtOrBefore(address, mobileHome) || !toCursor ? pageEnd : address};
  }
  // With an end mark the region starts at the buffer address, but without one it starts at mobile
  // home and ends at the address.
  if (hasEtx) return {address, AtOrBefore(address, etx) ? etx : pageEnd};
  return {mobileHome, AtOrBefore(address, mobileHome) ? pageEnd : address};
}

void T27EmEx::ReadBackRegion(const Region& region) {
  const BlockWindow* window = CurrentWindow();
  if (!window) return;
  if (screen.BlockMode()) {
    // The fields' region: page rows, the field data up to its end cell; the
    // page's end is its last cell.
    const int32_t columns = SizeInForce().columns;
    // The region's end column can equal the column count. It is brought back to the last cell, 80
    // becoming 79.
    const CellPosition end{region.end.row, std::min(region.end.column, columns - 1)};
    screen.ReadBackRegion(screen.CurrentWindowIndex(), region.start, end, kReadTabStopFields);
    return;
  }
  // The rows' region: window rows, its end cell left out.
  const int32_t offset = window->ScrollOffset();
  // Region rows count from the page's top, so the scroll offset is taken off: row 10 with an
  // offset of 8 is window row 2.
  screen.ReadBackRegion(screen.CurrentWindowIndex(), {region.start.row - offset, region.start.column},
                        {region.end.row - offset, region.end.column}, kReadTabStopFields);
}

// Without a terminal address nothing is read back, but the sending part below still runs. Kind 0
// also saves the positions. Over telnet the transmission goes out at once; with poll select it is
// kept, and an idle line is only told that the terminal has something to say.
void T27EmEx::BuildTransmission(int32_t kind) {
  if (TerminalAddressPair()[0] != 0 || TerminalAddressPair()[1] != 0) {
    LockKeyboard();
    StartTransmission();
    if (kind == 0) SavePositions();
    const CellPosition etx = screen.FindChar(kEndOfTextMarker, kFindFromPageStart);
    const Region region = TransmissionRegion(kind, etx);
    const bool hasEtx = etx != kNoPosition;
    // Whatever StartTransmission put in the text is measured before the read-back. An unchanged
    // length afterwards means that the region gave nothing, and the fallback reads the window
    // instead.
    const size_t header = screen.Transmit().Text().size();
    const BlockWindow* window = CurrentWindow();
    if (lineTransmit_ && !DisplayPageInForms() && window) {
      // Line transmit takes the whole row of the buffer address, whatever the region or an end
      // mark says.
      const int32_t row = window->BufferAddress().row;
      ReadBackRegion({{row, 0}, {row, SizeInForce().columns}});
    } else if (!searchMode_) {
      ReadBackRegion(region);
      if (FormsXmitToCursor && !hasEtx && screen.Transmit().Text().size() == header)
        screen.ReadBack(screen.CurrentWindowIndex(), kReadTabStopFields);
    } else if (hasEtx) {
      // In search mode the region counts only if there is an end mark; otherwise the window's
      // ordinary read-back is used.
      ReadBackRegion(region);
    } else {
      screen.ReadBack(screen.CurrentWindowIndex(), kReadTabStopFields);
    }
    if (displayPage != hostPage) hostPage = displayPage;
  }
  if (Telnet != kPollSelect) {
    SendTransmission();
    return;
  }
  if (lineIdle) {
    // A missing address character goes out as a space, so {'A', 0} gives "A", a space, "p" and
    // ENQ. The mask keeps a char with its top bit set from being sign-extended to 16 bits.
    for (const char address : TerminalAddressPair())
      Session().SendRawChar(address == 0 ? u' ' : static_cast<char16_t>(address & 0xFF), kRawSource);
    Session().SendRawChar(kPollAnswer, kRawSource);
    Session().SendRawChar(kEnq, kRawSource);
    Session().CommsMessage(kCmMsgEndOfRecord, 0, 0);
  }
  if (screen.Transmit().HasData()) DrawTransmissionLine();
}

// The page is cleared before the read-back, so the transmission is built from the cleared page.
void T27EmEx::OnClearAndTransmit() {
  ClearPage(true);
  for (int32_t i = 0; i < kRequestStars; ++i) Session().QueueInputChar(u'*');
  BuildTransmission(1);
}

// This follows the same course after a full reset, with the cursor put at the origin before the
// page is read.
void T27EmEx::OnResetAndTransmit() {
  ResetTerminal(kResetEmulation);
  screen.MoveCursor(0, 0, true);
  for (int32_t i = 0; i < kRequestStars; ++i) Session().QueueInputChar(u'*');
  BuildTransmission(1);
}

}  // namespace ql::t27
