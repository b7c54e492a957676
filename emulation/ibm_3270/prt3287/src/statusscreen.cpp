// The status screen of 14 rows by 80 columns: the title, the print status,
// the spool counters, the six operator keys, and the printer and comms
// message lines with the activity mark and the flush countdown.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "prt3287/em3287.h"
#include "text/utf16.h"

namespace ql::ibm3270 {

namespace {

// Draws through Write and Screen() into fixed cells, padding variable texts so that a shorter one
// wipes out the longer one before it. PaintStatusScreen lays down the fixed parts and current
// values, and the other methods refresh one area each. Operator and printer messages share one
// area and start messageCountdown_, which ExpireMessage stops when it blanks them.
constexpr std::array<char16_t, 3> kMarks{u'\u2665', u'\uE28A', u'\uE204'};
// ClearCountdownArea blanks as many cells as this text has, so the two stay in step if it changes.
constexpr std::u16string_view kFlushText = u"Flush in       min";
// Written from column 0, a padded line ends at column 78 and leaves the last of the 80 columns
// alone.
constexpr int32_t kLineCells = 79;

// The text cut or blank-padded to the cells.
std::u16string Padded(std::u16string_view text, size_t cells) {
  std::u16string padded(text.substr(0, std::min(text.size(), cells)));
  padded.resize(cells, u' ');
  return padded;
}

struct Label {
  int32_t row;
  int32_t column;
  const char16_t* text;
};
constexpr Label kLabels[] = {
    {0, 24, u"IBM 3287 PRINTER EMULATION"}, {2, 23, u"Print Status: "},        {3, 23, u"Pages spooled in this job: "},
    {5, 23, u"Total pages spooled: "},      {6, 23, u"Total jobs spooled: "},
};

// Each box starts one column earlier and is 8 cells wide, so the first covers columns 0 to 7 and
// the second 9 to 16, with one free column between them.
constexpr int32_t kKeyColumns[] = {1, 10, 19, 28, 37, 46};
constexpr const char16_t* kKeyLabels[] = {u"Hold  ", u"PA1   ", u"PA2   ", u"Cancel", u"FF    ", u"Config"};

}  // namespace

// The length is passed along with the pointer, so the view need not end in a null character.
void Em3287::Write(int32_t row, int32_t column, std::u16string_view text, const CellAttr& attribute) {
  Screen().WriteRun(row, column, text.data(), static_cast<int32_t>(text.size()), attribute);
}

// Returns a changed copy with flag bit 4 set; statusAttr_ itself keeps its flags.
CellAttr Em3287::StatusTextAttr() const { return {statusAttr_.flags | 4, statusAttr_.colour1, statusAttr_.colour2}; }

void Em3287::PaintStatusScreen() {
  const CellAttr status = StatusTextAttr();
  for (const Label& label : kLabels) Write(label.row, label.column, label.text, status);
  ShowReadyState();
  ShowCounter(kJobPagesRow, pagesInJob_);
  ShowCounter(kTotalPagesRow, totalPages_);
  ShowCounter(kTotalJobsRow, static_cast<uint32_t>(jobCount_));
  for (size_t key = 0; key < std::size(kKeyColumns); ++key) {
    const int32_t column = kKeyColumns[key];
    // Both rows are blanked before the texts go in, which leaves a one-cell border in the key's
    // colours on either side of the six-cell label.
    Write(kKeyBoxFirstRow, column - 1, u"        ", keyAttr_);
    Write(kKeyBoxFirstRow + 1, column - 1, u"        ", keyAttr_);
    // The key index counts from 0, so index 5 gives "F6", the Config key.
    const std::u16string name = u"F" + std::u16string(1, static_cast<char16_t>(u'1' + key));
    Write(kKeyBoxFirstRow, column, name, keyAttr_);
    Write(kKeyBoxFirstRow + 1, column, kKeyLabels[key], keyAttr_);
  }
  // Repainting these two rows whole also wipes any message on them, but leaves messageCountdown_
  // as it was.
  Write(kMessageRow, 0, Padded(u"Printer Messages:", kLineCells), messageLineAttr_);
  Write(kCommsRow, 0, Padded(u"Comms Messages:", kLineCells), messageLineAttr_);
}

void Em3287::ShowPrintStatus(std::u16string_view text) {
  Write(kStatusRow, kStatusColumn, Padded(text, kStatusCells), StatusTextAttr());
}

// The number is right-aligned in nine cells, so 42 is drawn as seven blanks and "42", and the
// digits keep their columns as the count grows.
void Em3287::ShowCounter(int32_t row, uint32_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%9ld", static_cast<long>(value));
  Write(row, kCounterColumn, Padded(Latin1ToUtf16(text), kCounterCells), StatusTextAttr());
}

void Em3287::ShowCommsMessage(std::u16string_view text) {
  Write(kCommsRow, kCommsColumn, Padded(text, kCommsCells), messageLineAttr_);
}

// ACTIVE needs both conditions: an open job without a bound session still reads as inactive.
void Em3287::ShowReadyState() {
  ShowPrintStatus(bound_ && jobOpen_ ? u"*** ACTIVE ***" : u"INACTIVE - Ready");
}

// Uses the same cells as ShowPrintStatus, so the next ShowReadyState replaces it. The extra flag
// for SCS goes into a local copy of the attribute.
void Em3287::ShowOnHold() {
  CellAttr attribute = messageAttr_;
  if (ScsMode()) attribute.flags |= 1;
  Write(kStatusRow, kStatusColumn, Padded(u"ON HOLD", kStatusCells), attribute);
}

// Starts no countdown of its own, unlike ShowOperatorMessage and ShowPrinterMessage.
void Em3287::ShowHeld() { Write(kMessageRow, kMessageColumn, u"The print job is Held", messageLineAttr_); }

void Em3287::ShowCancelled() { Write(kMessageRow, kMessageColumn, u"Printing Cancelled", messageAttr_); }

// The index must be 0 or 1, as it goes straight into the table.
void Em3287::ShowOperatorMessage(int32_t index) {
  constexpr const char16_t* kTexts[] = {u"Only valid when printing active", u"Only valid when Held"};
  ClearMessageArea();
  Write(kMessageRow, kMessageColumn, Padded(kTexts[index], kMessageCells), messageLineAttr_);
  messageCountdown_ = kMessageSeconds;
}

void Em3287::ShowPrinterMessage(std::u16string_view text) {
  ClearMessageArea();
  Write(kMessageRow, kMessageColumn, Padded(text, kMessageCells), messageAttr_);
  messageCountdown_ = kMessageSeconds;
}

void Em3287::ShowNewJob() { ShowPrinterMessage(ScsMode() ? u"New Print Job SCS" : u"New Print Job 3270"); }

void Em3287::ExpireMessage() {
  ClearMessageArea();
  messageCountdown_ = kStopped;
}

void Em3287::ShowFlushCountdown() { Write(kFlushRow, kFlushColumn, kFlushText, messageLineAttr_); }

void Em3287::ShowCountdown() {
  // A negative countdown is drawn as zero. 125 seconds give " 2:05", and the minutes wrap at 100
  // so that the time stays within five cells.
  const int32_t seconds = std::max(flushCountdown_, 0);
  char text[16];
  std::snprintf(text, sizeof text, "%2d:%02d", seconds / 60 % 100, seconds % 60);
  Write(kFlushRow, kCountdownColumn, Latin1ToUtf16(text), messageLineAttr_);
}

void Em3287::ClearCountdownArea() {
  Write(kFlushRow, kFlushColumn, std::u16string(kFlushText.size(), u' '), messageLineAttr_);
}

void Em3287::ClearMessageArea() {
  Write(kMessageRow, kMessageColumn, std::u16string(kMessageCells, u' '), messageLineAttr_);
}

// Besides showing the number, this marks the current format as unsupported. The whole message area
// is blanked first because the text is padded to kNotImplementedCells rather than to the area's
// full width.
void Em3287::ShowNotImplemented(int32_t number) {
  format_.unsupported = true;
  ClearMessageArea();
  Write(kMessageRow, kMessageColumn, Padded(Latin1ToUtf16("Not Imp: " + std::to_string(number)), kNotImplementedCells),
        messageAttr_);
}

// Draws first and then steps, so the marks run 0, 1, 2, 0; nextMark_ must stay below the array's
// size.
void Em3287::AdvanceActivityMark() {
  Screen().WriteChar(kMarkRow, kMarkColumn, kMarks[nextMark_], messageAttr_);
  nextMark_ = (nextMark_ + 1) % kMarks.size();
}

}  // namespace ql::ibm3270
