// The parts of the status screen the packet entry writes: the comms line,
// the ready state, the flush countdown and the activity mark.
#include <algorithm>
#include <array>
#include <string>

#include "prt3287/em3287.h"
#include "text/utf16.h"

namespace ql::ibm3270 {

namespace {

constexpr std::array<char16_t, 3> kMarks{u'\u2665', u'\uE28A', u'\uE204'};
constexpr std::u16string_view kFlushText = u"Flush in       min";

// The text cut or blank-padded to the cells.
std::u16string Padded(std::u16string_view text, size_t cells) {
  std::u16string padded(text.substr(0, std::min(text.size(), cells)));
  padded.resize(cells, u' ');
  return padded;
}

}  // namespace

void Em3287::ShowCommsMessage(std::u16string_view text) {
  const std::u16string cells = Padded(text, kCommsCells);
  Screen().WriteRun(kCommsRow, kCommsColumn, cells.data(), kCommsCells, messageAttr_);
}

void Em3287::ShowReadyState() {
  const std::u16string cells = Padded(jobOpen_ ? u"*** ACTIVE ***" : u"INACTIVE - Ready", kReadyCells);
  Screen().WriteRun(kReadyRow, kReadyColumn, cells.data(), kReadyCells, messageAttr_);
}

void Em3287::ShowFlushCountdown() {
  Screen().WriteRun(kFlushRow, kFlushColumn, kFlushText.data(), static_cast<int32_t>(kFlushText.size()), messageAttr_);
}

void Em3287::ShowCountdown() {
  // Minutes and seconds, as m:ss.
  const int32_t seconds = std::max(flushCountdown_, 0);
  const std::u16string text =
      Padded(Latin1ToUtf16(std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
                           std::to_string(seconds % 60)),
             5);
  Screen().WriteRun(kFlushRow, kCountdownColumn, text.data(), static_cast<int32_t>(text.size()), messageAttr_);
}

void Em3287::ClearCountdownArea() {
  const std::u16string blanks(kFlushText.size(), u' ');
  Screen().WriteRun(kFlushRow, kFlushColumn, blanks.data(), static_cast<int32_t>(blanks.size()), messageAttr_);
}

void Em3287::ClearMessageArea() {
  const std::u16string blanks(kMessageCells, u' ');
  Screen().WriteRun(kMessageRow, kMessageColumn, blanks.data(), kMessageCells, messageAttr_);
}

void Em3287::ShowNotImplemented(int32_t number) {
  format_.unsupported = true;
  ClearMessageArea();
  const std::u16string text = Padded(Latin1ToUtf16("Not Imp: " + std::to_string(number)), kNotImplementedCells);
  Screen().WriteRun(kMessageRow, kMessageColumn, text.data(), kNotImplementedCells, messageAttr_);
}

void Em3287::AdvanceActivityMark() {
  Screen().WriteChar(kMarkRow, kMarkColumn, kMarks[nextMark_], messageAttr_);
  nextMark_ = (nextMark_ + 1) % kMarks.size();
}

}  // namespace ql::ibm3270
