// The status rows below the T27 screen: the ruler (or the environment's
// name), the application status line the host loads with ESC R S, the
// terminal status line with the operator messages, the modes and the
// cursor's place, and the transmission line; the advisory of a refused
// resize.
#include <algorithm>
#include <charconv>
#include <string_view>

#include "emulbase/emulsession.h"
#include "emulbase/tabstops.h"
#include "termu27/t27emex.h"
#include "termu27/t27sequences.h"

namespace ql::t27 {
namespace {

constexpr std::u16string_view kResizeDenied = u"RESIZE DENIED";
constexpr std::u16string_view kReceiveError = u"RECEIVE ERRO";
constexpr std::u16string_view kBufferOverflow = u"BUFFER O/FLO";
constexpr std::u16string_view kHostTimeout = u"HOST TIMEOUT";
constexpr std::u16string_view kKeystrokeLost = u"KEYSTROKE LOST";
constexpr std::u16string_view kReceivingPage = u"RECEIVING P.";
constexpr std::u16string_view kForms = u"FORM";
constexpr std::u16string_view kInsertLine = u"INS/LN";
constexpr std::u16string_view kInsertPage = u"INS/PG";
constexpr std::u16string_view kSearch = u"SEARCH";
constexpr std::u16string_view kTerminalWaits = u"Tx";
constexpr std::u16string_view kPrinterWaits = u"Px";
constexpr const char16_t* kAdvisory =
    u"Screen resize can't be performed while fields are present.\n"
    u"You can use  Edit | Clear all  to first remove any fields.";
constexpr const char16_t* kAdvisoryCaption = u"EMULATION ADVISORY";
constexpr uint32_t kAdvisoryStyle = 1025;
// Columns of the terminal status line; the cursor's place from the end.
constexpr size_t kReceivedPageColumn = 13;
constexpr size_t kEnvironmentColumn = 17;
constexpr size_t kEnvironmentLength = 8;
constexpr size_t kFormsColumn = 31;
constexpr size_t kInsertColumn = 36;
constexpr size_t kSearchColumn = 43;
constexpr int32_t kColumnFromEnd = 23;
constexpr int32_t kRowFromEnd = 15;
constexpr int32_t kPageFromEnd = 7;
// While the host writes elsewhere only the first 16 columns are drawn.
constexpr int32_t kReceivingColumns = 16;
// The poll indicator's column, counted from the row's end.
constexpr int32_t kPollIndicatorFromEnd = 25;
// The transmission line's columns.
constexpr size_t kWaitingColumn = 6;
constexpr size_t kPrintedColumn = 10;
// The ruler's attributes: its line, the environment's name.
constexpr CellAttr kRulerAttribute{2, 0, 15};
constexpr CellAttr kEnvironmentAttribute{18, 0, 15};
constexpr int32_t kEnvironmentFromEnd = 9;
// The application status line's load: the two length digits to come.
constexpr int32_t kFirstLengthDigit = -2;
constexpr int32_t kSecondLengthDigit = -1;
constexpr char16_t kBel = u'\x07';
constexpr char16_t kBs = u'\x08';

// The attribute flags a byte after BS gives its cell: SO, SI, CAN, EM,
// SUB; any other none.
struct BackspaceAttribute {
  char16_t code;
  uint32_t flags;
};
constexpr BackspaceAttribute kBackspaceAttributes[] = {
    {u'\x0E', 16}, {u'\x0F', 2}, {u'\x18', 1}, {u'\x19', 128}, {u'\x1A', 4},
};

uint32_t BackspaceFlags(char16_t c) {
  for (const BackspaceAttribute& entry : kBackspaceAttributes)
    if (entry.code == c) return entry.flags;
  return 0;
}

// The line blanked to its width, its storage kept from the last draw.
std::u16string& Blank(std::u16string& line, size_t width) {
  line.assign(width, u' ');
  return line;
}

// The text over the line's cells from the one given, as far as the line
// goes: its length stays.
void Put(std::u16string& line, size_t at, std::u16string_view text) {
  if (at >= line.size()) return;
  std::copy_n(text.data(), std::min(text.size(), line.size() - at), line.begin() + static_cast<std::ptrdiff_t>(at));
}

// A decimal number in a field of the width's cells (more when it needs
// them), right-aligned, left-aligned for a negative width, its padding
// written as blanks: as printf's %5d or %-2d. Answers where the field ends.
size_t PutNumber(std::u16string& line, size_t at, int32_t value, int32_t width) {
  char digits[16];
  const auto length = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  const size_t field = std::max(length, static_cast<size_t>(width < 0 ? -width : width));
  const size_t first = width < 0 ? 0 : field - length;
  for (size_t i = 0; i < field && at + i < line.size(); ++i)
    line[at + i] = i >= first && i < first + length ? static_cast<char16_t>(digits[i - first]) : u' ';
  return at + field;
}

}  // namespace

int32_t T27Em::StatusRowCount() const {
  if (!statusLinesShown_) return 0;
  return applicationLineOnly_ ? kApplicationStatusRows : kAllStatusRows;
}

void T27Em::RedrawStatusLines() {
  const int32_t count = StatusRowCount();
  if (count == 0 || size_.rows < 0) return;
  // Filled, not cleared: the kernel copies the rows a clear takes away to
  // the history (a fill only when it covers many whole rows), and the
  // status rows never belong there. Only the cells the lines below leave
  // unwritten are filled: the rest each line writes whole.
  if (size_.columns > 0) FillUnwrittenStatusCells(count);
  DrawRulerLine();
  DrawApplicationStatusLine();
  DrawTerminalStatusLine();
  DrawTransmissionLine();
}

// The status rows lie below the window: the draws and repaints the store
// holds there stay held while the rows are written.
const ScreenOperations& T27Em::StatusDisplay() const {
  const int32_t rows = std::max(StatusRowCount(), 1);
  return screen.DisplayBeside({statusRow_, 0}, {statusRow_ + rows - 1, std::max(size_.columns, 1) - 1});
}

void T27Em::FillUnwrittenStatusCells(int32_t count) {
  const int32_t columns = size_.columns;
  const ScreenOperations& display = StatusDisplay();
  const auto fill = [&](int32_t row, int32_t from) {
    if (from < columns) display.FillRect({row, from}, {row, columns - 1}, defaultAttribute_);
  };
  // The ruler is drawn below the screen's first row only.
  if (statusRow_ <= 0) fill(statusRow_, 0);
  fill(statusRow_ + 1, static_cast<int32_t>(kStatusCells));
  if (count >= kAllStatusRows && TerminalStatusShowsReceivingOnly()) fill(statusRow_ + 2, kReceivingColumns);
}

bool T27Em::TerminalStatusShowsReceivingOnly() const {
  return !hostOnDisplayPage && !(hostPage == displayPage && receiving);
}

void T27Em::DrawRulerLine() {
  const int32_t columns = size_.columns;
  if (StatusRowCount() == 0 || statusRow_ <= 0 || columns <= 0) return;
  std::u16string& line = Blank(statusLine_, static_cast<size_t>(columns));
  if (TabsRuler) {
    const TabStops& tabs = Session().Tabs();
    for (int32_t column = 0; column < columns; ++column)
      if (tabs.IsSet(column)) line[static_cast<size_t>(column)] = u'|';
    StatusDisplay().WriteRun(statusRow_, 0, line.data(), columns, kRulerAttribute);
    return;
  }
  const int32_t plain = std::max(columns - kEnvironmentFromEnd, 0);
  StatusDisplay().WriteRun(statusRow_, 0, line.data(), plain, kRulerAttribute);
  std::u16string& environment = Blank(statusPiece_, static_cast<size_t>(kEnvironmentFromEnd));
  Put(environment, 1, std::u16string_view(EnvironmentID).substr(0, kEnvironmentLength));
  const int32_t shown = std::min(kEnvironmentFromEnd, columns);
  StatusDisplay().WriteRun(statusRow_, columns - shown, environment.data() + (kEnvironmentFromEnd - shown), shown,
                            kEnvironmentAttribute);
}

void T27Em::DrawApplicationStatusLine() {
  if (StatusRowCount() == 0 || size_.columns <= 0) return;
  const int32_t row = statusRow_ + 1;
  const int32_t last = std::min<int32_t>(size_.columns, kStatusCells) - 1;
  StatusDisplay().WriteCells({row, 0}, {row, last}, applicationStatus_.data(), applicationStatusAttributes_.data());
}

void T27Em::BlankApplicationStatusLine() {
  applicationStatus_.fill(u' ');
  applicationStatusAttributes_.fill(defaultAttribute_);
}

const std::u16string& T27Em::TerminalStatusText() {
  const int32_t columns = size_.columns;
  std::u16string& line = Blank(statusLine_, static_cast<size_t>(std::max(columns, 0)));
  std::u16string_view message;
  if (bufferOverflow)
    message = kBufferOverflow;
  else if (receiveError)
    message = kReceiveError;
  else if (hostTimeout)
    message = kHostTimeout;
  else if (keystrokeLost)
    message = kKeystrokeLost;
  else if (receiving)
    message = kReceivingPage;
  else if (resizeDenied > 0)
    message = kResizeDenied;
  if (!message.empty())
    Put(line, 0, message);
  else if (receivedPage != -1 && receivedPage != displayPage)
    PutNumber(line, kReceivedPageColumn, receivedPage, -2);
  if (TabsRuler) Put(line, kEnvironmentColumn, std::u16string_view(EnvironmentID).substr(0, kEnvironmentLength));
  const T27PageState* page =
      CurrentPage() > 0 && static_cast<size_t>(CurrentPage()) < pages.size() ? &pages[static_cast<size_t>(CurrentPage())] : nullptr;
  if (page && page->forms) Put(line, kFormsColumn, kForms);
  if (!overtype_) Put(line, kInsertColumn, InsertMode == 2 ? kInsertPage : kInsertLine);
  if (searchMode_) Put(line, kSearchColumn, kSearch);
  const BlockWindow* display = screen.Window(kDisplayWindow);
  const int32_t row = display ? display->CursorMemoryRow() : 0;
  const int32_t column = display ? display->CursorColumn() : 0;
  if (columns >= kColumnFromEnd) {
    Put(line, static_cast<size_t>(columns - kColumnFromEnd), u"COL");
    Put(line, static_cast<size_t>(columns - kColumnFromEnd + 3), u" ");
    PutNumber(line, static_cast<size_t>(columns - kColumnFromEnd + 4), column + 1, 3);
    Put(line, static_cast<size_t>(columns - kRowFromEnd), u"ROW");
    Put(line, static_cast<size_t>(columns - kRowFromEnd + 3), u" ");
    PutNumber(line, static_cast<size_t>(columns - kRowFromEnd + 4), row + 1, 3);
    Put(line, static_cast<size_t>(columns - kPageFromEnd), u"PAGE");
    Put(line, static_cast<size_t>(columns - kPageFromEnd + 4), u" ");
    PutNumber(line, static_cast<size_t>(columns - kPageFromEnd + 5), displayPage, 2);
  }
  return line;
}

void T27Em::DrawTerminalStatusLine() { DrawTerminalStatus(false); }

void T27Em::DrawCursorStatus() { DrawTerminalStatus(true); }

void T27Em::DrawTerminalStatus(bool partial) {
  const int32_t columns = size_.columns;
  if (StatusRowCount() < kAllStatusRows || columns <= 0) return;
  const int32_t row = statusRow_ + 2;
  const ScreenOperations& display = StatusDisplay();
  if (TerminalStatusShowsReceivingOnly()) {
    std::u16string& start = Blank(statusPiece_, static_cast<size_t>(kReceivingColumns));
    if (receiving) {
      Put(start, 0, kReceivingPage);
      if (receivedPage != -1 && receivedPage != displayPage) PutNumber(start, kReceivedPageColumn, receivedPage, -2);
    }
    display.WriteRun(row, 0, start.data(), std::min(kReceivingColumns, columns), defaultAttribute_);
    return;
  }
  const std::u16string& line = TerminalStatusText();
  if (partial && columns > kColumnFromEnd) {
    display.WriteRun(row, columns - kColumnFromEnd, line.data() + (columns - kColumnFromEnd), kColumnFromEnd,
                     defaultAttribute_);
  } else {
    display.WriteRun(row, 0, line.data(), columns, defaultAttribute_);
    if (columns > kPollIndicatorFromEnd) {
      constexpr char16_t kIndicators[] = {u'_', u'\\', u'/', u'>'};
      const char16_t indicator = Telnet == kPollSelect ? kIndicators[std::clamp(pollState, -1, 2) + 1] : u' ';
      display.WriteChar(row, columns - kPollIndicatorFromEnd, indicator, defaultAttribute_);
    }
    drawnPollState_ = pollState;
  }
  if (resizeDenied == 1) {
    // The advisory once for the refusals until the next key or clear.
    resizeDenied = 2;
    screen.SettleHeldDraws();
    Session().QueryUser(kAdvisory, kAdvisoryCaption, kAdvisoryStyle);
  }
}

void T27Em::DrawTransmissionLine() {
  const int32_t columns = size_.columns;
  if (StatusRowCount() < kAllStatusRows || columns <= 0) return;
  const int32_t row = statusRow_ + 3;
  std::u16string& line = Blank(statusLine_, static_cast<size_t>(columns));
  // On a poll/select line the block waits for a poll, over telnet only
  // until it is flushed.
  const BlockTransmitBuffer& buffer = screen.Transmit();
  const bool terminalWaits = buffer.HasData() && (Telnet == kPollSelect || !buffer.Sent());
  if (terminalWaits) Put(line, kWaitingColumn, kTerminalWaits);
  if (printedSinceNotify > 0) {
    Put(line, kPrintedColumn, u"PPT:");
    Put(line, kPrintedColumn + 4, u" ");
    Put(line, PutNumber(line, kPrintedColumn + 5, printedSinceNotify, 5), u" characters");
  }
  StatusDisplay().WriteRun(row, 0, line.data(), columns, defaultAttribute_);
  if (terminalWaits) screen.UpdateView();
  if (hostTimeout && terminalWaits) {
    hostTimeout = false;
    DrawTerminalStatusLine();
  }
}

void T27Em::SetPollState(int32_t state) {
  pollState = state;
  if (state == drawnPollState_) return;
  DrawTerminalStatusLine();
  screen.UpdateView();
}

// ---- the host's load of the application status line ------------------------------------

void T27EmEx::OnStatusLineLoad() {
  statusLoad_ = kFirstLengthDigit;
  statusLoadLength_ = 0;
  statusLoadTaken_ = 0;
  statusLoadCell_ = 0;
  statusLoadAfterBs_ = false;
  Session().SelectSequenceTable(kStatusLoadState);
  Session().SetPrintableRange(kStatusLoadState, 0, 255, 0);
}

void T27EmEx::OnStatusLineByte(const ControlParameters& parameters) {
  const auto byte = static_cast<char16_t>(parameters.Final());
  if (statusLoad_ == kFirstLengthDigit) {
    statusLoadLength_ = HexDigit(byte);
    statusLoad_ = statusLoadLength_ < 0 ? kSecondLengthDigit - 1 : kSecondLengthDigit;
    if (statusLoadLength_ < 0) EndStatusLineLoad(false);
    return;
  }
  if (statusLoad_ == kSecondLengthDigit) {
    const int low = HexDigit(byte);
    if (low < 0) {
      EndStatusLineLoad(false);
      return;
    }
    statusLoadLength_ = statusLoadLength_ * 16 + low;
    statusLoad_ = 0;
    applicationStatus_.fill(u' ');
    applicationStatusAttributes_.fill(statusAttribute);
    if (statusLoadLength_ == 0) EndStatusLineLoad(true);
    return;
  }
  ++statusLoadTaken_;
  if (statusLoadAfterBs_) {
    statusLoadAfterBs_ = false;
    if (statusLoadCell_ > 0) {
      const size_t cell = statusLoadCell_ - 1;
      applicationStatus_[cell] = u' ';
      applicationStatusAttributes_[cell] = CellAttr{BackspaceFlags(byte), 0, 15};
    }
  } else if (byte == kBel) {
    Session().Beep();
  } else if (statusLoadCell_ < kStatusCells) {
    const size_t cell = statusLoadCell_++;
    applicationStatus_[cell] = byte;
    applicationStatusAttributes_[cell] = cell == 0 ? statusAttribute : applicationStatusAttributes_[cell - 1];
    statusLoadAfterBs_ = byte == kBs;
  }
  if (statusLoadTaken_ >= statusLoadLength_) EndStatusLineLoad(true);
}

void T27EmEx::EndStatusLineLoad(bool loaded) {
  Session().SelectSequenceTable(kHostState);
  if (loaded) DrawApplicationStatusLine();
}

}  // namespace ql::t27
