// What ENTER, ESC d and the transmit keys send: display memory as text for
// the host (a line, a page a line at a time, or the fields of a form), a
// terminator alone when there is nothing to send, and the transmit keys'
// strings.
#include <algorithm>
#include <string>
#include <vector>

#include "emulbase/cellshadow.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "termhp/hpem.h"

namespace ql::termhp {
namespace {

constexpr int32_t kLastRow = HPEm::kTextRows - 1;
constexpr int32_t kLastLine = DisplayMemory::kLines - 1;
// The room a line's text leaves in the transmit buffer for the escapes of
// its last cell.
constexpr size_t kTransmitReserve = 12;

}  // namespace

// ---- a line as text ------------------------------------------------------------------------

int32_t HPEm::AppendLineText(int32_t line, int32_t column, LineUse use, std::u16string& text) const {
  const int32_t columns = memory_.Columns();
  const bool format = Format != 0;
  const bool toHost = use == LineUse::kTransmit;
  const bool escapes = !format && (toHost || EscXfer != 0);
  const size_t room = transmitBuffer_.size() > kTransmitReserve ? transmitBuffer_.size() - kTransmitReserve : 0;
  const size_t end = text.size() + room;
  const auto blockTerm = static_cast<char16_t>(BlockTerm);
  // A print starts from the standard set and no enhancement.
  if (!toHost && escapes) text += {kSi, kEsc, u'&', u'd', u'@'};
  uint32_t previous = 0;
  for (int32_t at = column; at < columns; ++at) {
    if (text.size() >= end) return at;
    const uint32_t flags = memory_.Flags(line, at);
    if (format && (flags & kFlagProtected)) {
      if (toHost) return at;
      text += u' ';
      continue;
    }
    if (escapes && flags != previous) {
      if ((flags ^ previous) & kEnhancementBits) {
        text += {kEsc, u'&', u'd'};
        if (flags & kSecurityBit) text += u's';
        text += static_cast<char16_t>(u'@' + (flags & 0x0F));
      }
      if ((flags ^ previous) & kFlagLineDrawing) {
        if (flags & kFlagLineDrawing)
          text += {kEsc, u')', u'B', kSo};
        else
          text += kSi;
      }
      if (toHost && (flags & kFlagFieldEnd)) text += {kEsc, u']'};
      if (toHost && (flags & kFlagFieldStart)) text += {kEsc, u'['};
    }
    previous = flags;
    const char16_t character = memory_.Char(line, at);
    if (character == u'\0') {
      if (!format) return -1;
      text += u' ';
      continue;
    }
    text += character;
    if (toHost && character == blockTerm) return at + 1 < columns ? at + 1 : at;
  }
  return -1;
}

// ---- ENTER ----------------------------------------------------------------------------------

void HPEm::RequestEnter() {
  const bool block = ModifyAll == 0 && LineModify == 0 && Block != 0;
  RaiseRequest(kBlockTransmissionRequest, block ? kBlockClass : kModifyClass, 0, true);
}

HPEm::StartPosition HPEm::EnterStartPosition() {
  StartPosition start{CursorLine(), cursorColumn_, false};
  if (start.line > lastLine_) return start;
  const bool pageForm = LinePage == kPageTransmissions;
  if (Block != 0 && InhDC2 && !(!pageForm && Format != 0)) {
    start.column = 0;
    if (pageForm) start.line = 0;
  }
  if (Block == 0 && Format == 0) {
    if (LineModify != 0 || ModifyAll != 0) {
      // The column first typed on the line, else the start column counted
      // from 0 (the default 1 is the second column).
      const int32_t typed = memory_.StartColumn(start.line);
      start.column = typed > 0 ? typed - 1 : StartCol;
    } else {
      start.column = leftMargin_;
    }
    start.column = std::clamp(start.column, 0, memory_.Columns() - 1);
  }
  if (Format != 0 && memory_.Protected(start.line, start.column) &&
      !NextUnprotected(1, start.line, start.column))
    return start;
  start.found = true;
  ShowPosition(start.line, start.column);
  return start;
}

void HPEm::TransmitEnter() {
  if (addressCapture_) {
    SendKeyDefinitions();
    return;
  }
  if (SendCursorPosn) SendReply(CursorPositionText(kMemoryRowSensing));
  const StartPosition start = EnterStartPosition();
  const bool blockPage = Block != 0 && LinePage == kPageTransmissions;
  const auto blockTerm = static_cast<char16_t>(BlockTerm);
  if (!start.found) {
    // Nothing to send but the end of it.
    std::u16string terminator;
    if (!blockPage)
      terminator = AutoLF != 0 ? std::u16string{blockTerm, kCr, kLf} : std::u16string{blockTerm, kCr};
    else if (Format != 0)
      terminator = {blockTerm};
    else
      terminator = {kCr, kLf, blockTerm};
    SendReply(terminator);
  } else if (!blockPage) {
    TransmitLine(start);
  } else if (Format != 0) {
    TransmitFormat();
  } else {
    hostTransfer_.Cancel();
    TransmitPageLine();
  }
  if (LineModify != 0) SwitchMode(Mode::kLineModify, false);
}

void HPEm::TransmitLine(const StartPosition& start) {
  std::u16string text;
  const int32_t stopped = AppendLineText(start.line, start.column, LineUse::kTransmit, text);
  text += kCr;
  if (AutoLF != 0) text += kLf;
  if (LineModify == 0 && ModifyAll == 0) {
    if (stopped >= 0) {
      ShowPosition(start.line, stopped);
    } else {
      const int32_t next = AutoLF != 0 || Format != 0 ? std::min(start.line + 1, kLastLine) : start.line;
      ShowPosition(next, Block != 0 ? 0 : leftMargin_);
    }
  }
  SendReply(text);
}

void HPEm::TransmitPageLine() {
  const int32_t line = CursorLine();
  std::u16string text;
  const int32_t stopped = AppendLineText(line, cursorColumn_, LineUse::kTransmit, text);
  if (stopped < 0) {
    text += {kCr, kLf};
    if (line >= lastLine_) text += static_cast<char16_t>(BlockTerm);
  }
  SendReply(text);
  if (stopped >= 0) {
    // A line cut short ends the page where it stopped.
    ShowPosition(line, stopped);
    hostTransfer_.End(Remote != 0);
    return;
  }
  ShowPosition(std::min(line + 1, kLastLine), 0);
  if (line >= lastLine_ || line >= kLastLine) {
    hostTransfer_.End(Remote != 0);
    return;
  }
  // The next line once the host's output has gone, host input paused
  // until the page's end.
  if (hostTransfer_.Running())
    hostTransfer_.Next();
  else
    hostTransfer_.Start<&HPEm::TransmitPageLine>(SteppedTransfer::Destination::kHost);
}

void HPEm::TransmitFormat() {
  const int32_t columns = memory_.Columns();
  const int32_t cells = (lastLine_ + 1) * columns;
  const auto blockTerm = static_cast<char16_t>(BlockTerm);
  const auto fieldSep = static_cast<char16_t>(FieldSep);
  const size_t room = transmitBuffer_.size() > kTransmitReserve ? transmitBuffer_.size() - kTransmitReserve : 0;
  std::u16string text;
  int32_t fields = 0;
  // A field's cells up to the next field end, a block terminator (sent) or
  // the end of its line, those never written as blanks.
  const auto takeField = [&](int32_t line, int32_t column) {
    for (int32_t at = column; at < columns && text.size() < room; ++at) {
      if (at > column && (memory_.Flags(line, at) & kFlagFieldEnd)) break;
      const char16_t character = memory_.Char(line, at);
      text += character == u'\0' ? u' ' : character;
      if (character == blockTerm) break;
    }
    text += fieldSep;
    ++fields;
  };
  const int32_t first = topLine_ * columns;
  if (first < cells && !memory_.Protected(topLine_, 0)) takeField(topLine_, 0);
  const auto fieldStart = [&](int32_t at) { return (memory_.Flags(at / columns, at % columns) & kFlagFieldStart) != 0; };
  for (int32_t cell = first; cell < cells && text.size() < room;) {
    cell = FindCell(cell, 1, cells, false, fieldStart);
    if (cell < 0) break;
    takeField(cell / columns, cell % columns);
  }
  if (fields > 0) text.pop_back();
  if (!NoTermOnSendPageFormat) text += blockTerm;
  SendReply(text);
}

// ---- the transmit keys -------------------------------------------------------------------------

void HPEm::TransmitFunctionKey(int32_t index) {
  if (index < 0 || index >= kUserKeyCount) return;
  std::u16string text = SendCursorPosn ? CursorPositionText(kMemoryRowSensing) : std::u16string();
  text += userKeys_[index].string;
  const bool blockPage = Block != 0 && LinePage == kPageTransmissions;
  text += blockPage ? std::u16string(1, static_cast<char16_t>(BlockTerm)) : TextTerminator();
  // The host's narrow code page: a character beyond it goes as "?".
  std::vector<uint8_t> bytes(text.size());
  std::transform(text.begin(), text.end(), bytes.begin(),
                 [](char16_t c) { return static_cast<uint8_t>(c > 0xFF ? u'?' : c); });
  Session().SendBytes(bytes.data(), bytes.size(), EmulSession::kSourceAnswer);
}

}  // namespace ql::termhp
