// The control functions of HP mode's text, cursor, editing and enhancement
// sequences, and the host's text itself; each acts through the terminal's
// operations on display memory.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "framework/controlchars.h"
#include "termhp/hpemex.h"
#include "termhp/hpsequences.h"

namespace ql::termhp {
namespace {

constexpr int32_t kLastRow = HPEm::kTextRows - 1;
// ESC, "&" and the family letter before an ESC & sequence's parameters.
constexpr size_t kAmpersandIntroducer = 3;

// An enhancement letter "@" to "O": its index.
bool EnhancementLetter(char16_t c) { return c >= u'@' && c <= u'O'; }

}  // namespace

void HPEmEx::WriteText(const char16_t* text, int32_t count) {
  // In record mode the host's text goes to the printer instead.
  if (Record != 0) {
    RecordText(text, count);
    return;
  }
  if (vtMode_ != kHpMode) {
    VtWriteText(text, count);
    return;
  }
  if (!memory_.Allocated()) return;
  // The host's text ends user-keys definition mode.
  if (addressCapture_ && Session().InputKind() == EmulSession::kInputFromHost) SetDefinitionMode(false);
  // The session's own run of printable ASCII, which the display map shows
  // as itself, is stored as it came.
  const bool asItCame = Session().DisplayMapKeepsAscii() && Session().IsPrintableAsciiRun(text, count);
  for (int32_t i = 0; i < count;) {
    const int32_t taken = PutPlainRun(text + i, count - i, asItCame);
    if (taken > 0) {
      i += taken;
      continue;
    }
    FlushText();
    PutChar(text[i++]);
  }
  // The cursor goes to the screen with the next control function or the
  // end of the host's data; text from elsewhere shows it at once.
  cursorPending_ = true;
  if (!Session().InHostData()) SettleText();
}

void HPEmEx::ShowUnmatched(EmulSession& session, const char16_t* characters, int32_t count) {
  auto* terminal = dynamic_cast<HPEmEx*>(session.Emulation());
  if (!terminal) return;
  // In the restart mode the character that broke the sequence comes again.
  if (session.GetSequenceMode() == kSequenceModeRestart) --count;
  if (count > 0) terminal->WriteText(characters, count);
}

void HPEmEx::KeyNameUnmatched(EmulSession& session, const char16_t*, int32_t) {
  if (auto* terminal = dynamic_cast<HPEmEx*>(session.Emulation())) terminal->EndKeyName();
}

// ---- display memory --------------------------------------------------------------------

void HPEmEx::OnInsertLine() {
  if (Format != 0) return;
  InsertLine(cursorRow_);
  DrawStatusLine();
}

void HPEmEx::OnDeleteLine() {
  if (Format != 0) return;
  DeleteLine();
}

// ---- the cursor, tabs and margins ------------------------------------------------------------

void HPEmEx::OnBell() { Session().Beep(); }

void HPEmEx::OnBackspace() { Backspace(Session().InputKind() == EmulSession::kInputFromQueue); }

void HPEmEx::OnHomeUp() {
  if (addressCapture_) {
    CaptureAddress(0, 3);
    return;
  }
  spowLatch_ = false;
  HomeUp();
}

void HPEmEx::OnCursorAddress(const ControlParameters& parameters) {
  if (!memory_.Allocated()) return;
  const int32_t columns = memory_.Columns();
  int32_t top = topLine_;
  int32_t row = cursorRow_;
  int32_t column = cursorColumn_;
  for (const HpParameter& parameter : ReadHpParameters(parameters.sequence, kAmpersandIntroducer)) {
    const bool relative = parameter.sign != 0;
    const int32_t offset = parameter.sign == u'-' ? -parameter.value : parameter.value;
    if (parameter.Letter() == u'C') {
      column = std::clamp(relative ? column + offset : parameter.value, 0, columns - 1);
    } else if (parameter.Letter() == u'Y') {
      row = std::clamp(relative ? row + offset : parameter.value, 0, kLastRow);
    } else if (parameter.Letter() == u'R') {
      const int32_t line = std::max(relative ? top + row + offset : parameter.value, 0);
      if (line < top) {
        top = line;
        row = 0;
      } else if (line <= top + kLastRow) {
        row = line - top;
      } else {
        top = line - kLastRow;
        row = kLastRow;
      }
    }
  }
  if (addressCapture_) {
    CaptureAddress(row, column);
    return;
  }
  int32_t line = top + row;
  if (line > lastLine_) {
    const int32_t ensured = EnsureLine(line);
    if (ensured < 0) return;
    // Past the memory's end the memory moved up under the line.
    top = std::max(top - (line - ensured), 0);
    line = ensured;
    if (memory_.Char(lastLine_, 0) == u'\0') memory_.SetChar(lastLine_, 0, u' ');
  }
  top = std::clamp(top, line - kLastRow, line);
  SetTopLine(top);
  PlaceCursor(line - topLine_, column);
  if (memory_.Char(line, column) == u'\0') FillNullsBefore(line, column);
}

void HPEmEx::OnSetTab() { Session().Tabs().Set(cursorColumn_); }

void HPEmEx::OnClearTab() { Session().Tabs().Clear(cursorColumn_); }

void HPEmEx::OnClearAllTabs() { Session().Tabs().ClearAll(); }

// ---- enhancements, line drawing, display functions ---------------------------------------------

void HPEmEx::OnEnhancement(const ControlParameters& parameters) {
  if (parameters.sequence.size() <= kAmpersandIntroducer) return;
  const char16_t letter = parameters.sequence[kAmpersandIntroducer];
  if (EnhancementLetter(letter)) {
    SetEnhancement(letter & 0x0F);
  } else if (letter == u'S') {
    SetEnhancement(kSecurityBit);
  } else {
    SetEnhancement(0);
    Session().QueueInputChar(letter);
  }
}

void HPEmEx::OnSecureEnhancement(const ControlParameters& parameters) {
  if (parameters.sequence.size() <= kAmpersandIntroducer + 1) return;
  const char16_t letter = parameters.sequence[kAmpersandIntroducer + 1];
  if (EnhancementLetter(letter)) SetEnhancement((letter & 0x0F) | kSecurityBit);
}

void HPEmEx::OnLineDrawing(const ControlParameters& parameters) { SetLineDrawing(parameters.Final() == kSo); }

void HPEmEx::OnDisplayFunctionsReturn() {
  PutChar(kCr);
  cursorColumn_ = leftMargin_;
  LineFeed();
}

}  // namespace ql::termhp
