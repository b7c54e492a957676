// The terminal's external device, the session's printer: copies of display
// memory, paper advances, host data written to the device or the display
// (ESC & p W), record mode, the completion codes of the host's operations,
// and the one print job the logs, record mode and the operations share.
#include <algorithm>
#include <string>

#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "framework/controlchars.h"
#include "termhp/hpemex.h"
#include "termhp/hpsequences.h"

namespace ql::termhp {
namespace {

constexpr int32_t kLastRow = HPEm::kTextRows - 1;
constexpr int32_t kLastLine = DisplayMemory::kLines - 1;
// ESC, "&" and "p" before ESC & p's parameters.
constexpr size_t kDeviceIntroducer = 3;
// The units of ESC & p u and d.
constexpr int32_t kDisplayUnit = 3;
constexpr int32_t kExternalUnit = 4;
// The most characters ESC & p W collects.
constexpr int32_t kLongestDeviceWrite = 256;
// ESC & p n C: what n asks for.
constexpr int32_t kAdvanceLines = 1;
constexpr int32_t kLastAdvancePage = 10;
constexpr int32_t kLogBottomOn = 11;
constexpr int32_t kLogTopOn = 12;
constexpr int32_t kLogsOff = 13;
constexpr int32_t kRecordModeOn = 20;

// One character of ESC & p W's data, as its low 8 bits.
void CollectDeviceData(EmulSession& session, uint8_t character) {
  if (auto* terminal = dynamic_cast<HPEmEx*>(session.Emulation())) terminal->TakeDeviceWriteChar(character);
}

}  // namespace

// ---- the print job ---------------------------------------------------------------------------

bool HPEm::WriteToPrinter(std::u16string_view text, int32_t mode) {
  const bool kept = printer_.IsOpen();
  if (!printer_.Open(mode)) return false;
  printer_.Write(text.data(), text.size());
  if (!kept) printer_.Close();
  return true;
}

void HPEm::ReleasePrinter() {
  if (Record == 0 && LogTop == 0 && LogBottom == 0) printer_.Close();
}

void HPEm::RaiseCompletion(bool success) {
  if (!completionCodes_) return;
  completionStatus_ = success ? u'S' : u'F';
  RaiseRequest(kCompletionStatusRequest, kReportClass, completionStatus_, false);
}

// ---- copies ----------------------------------------------------------------------------------------

bool HPEm::CopyToDevice(int32_t kind) {
  if (!memory_.Allocated()) return false;
  // Below the lines in use there is nothing to copy.
  if (CursorLine() > lastLine_) return true;
  const bool kept = printer_.IsOpen();
  if (!printer_.Open(PrinterJob::kLines)) return false;
  for (;;) {
    const int32_t line = CursorLine();
    const bool lastOfPage = cursorRow_ == kLastRow;
    std::u16string text;
    AppendLineText(line, 0, LineUse::kPrint, text);
    text += {kCr, kLf};
    printer_.Write(text.data(), text.size());
    if (line >= kLastLine) break;
    ShowPosition(line + 1, 0);
    if (kind == kCopyLine || (kind == kCopyPage && lastOfPage) || (kind == kCopyAll && line >= lastLine_)) break;
  }
  if (!kept) printer_.Close();
  return true;
}

void HPEm::CopyFromKeys(int32_t kind) {
  if (toExternalDevice_ != 0)
    CopyToDevice(kind);
  else
    ShowMessageLine(toDisplay_ != 0 ? u"Source = Destination" : u"No 'TO' device");
}

void HPEm::AdvanceFromKeys(std::u16string_view text) {
  useExtDev_ = toExternalDevice_ != 0;
  useDisplay_ = toDisplay_ != 0;
  if (useExtDev_)
    WriteToPrinter(text, PrinterJob::kLines);
  else if (!useDisplay_)
    ShowMessageLine(u"No 'TO' device");
}

// ---- writing host data to the units ----------------------------------------------------------------

bool HPEm::DeviceWrite(const char16_t* text, int32_t count) {
  bool written = true;
  if (useExtDev_) written = WriteToPrinter(std::u16string_view(text, static_cast<size_t>(count)), PrinterJob::kTransparent);
  if (!useDisplay_) return written;
  for (int32_t i = 0; i < count; ++i) {
    if (text[i] == kLf)
      LineFeed();
    else if (text[i] == kCr)
      PlaceCursor(cursorRow_, leftMargin_);
    else
      PutChar(text[i]);
  }
  PlaceCursor(cursorRow_, cursorColumn_);
  return written;
}

// ---- record mode -------------------------------------------------------------------------------------

void HPEm::StartRecordMode(int32_t endCharacter) {
  if (Record != 0) return;
  if (!printer_.Open(PrinterJob::kTransparent)) {
    // No printer: the host's text stays on the screen and the keyboard open.
    RaiseCompletion(false);
    UpdateToggleMarks();
    return;
  }
  Record = 1;
  recordEndCharacter_ = std::clamp(endCharacter, 0, 0xFF);
  recordedCount_ = 0;
  // Behind a DC2 handshake the code waits for the end; otherwise it goes now.
  completionOwed_ = HandshakeKind(InhHndShk, InhDC2, kReportClass) == kDc2Handshake;
  if (!completionOwed_) {
    completionStatus_ = u'S';
    if (completionCodes_) SendReply(std::u16string(1, completionStatus_) + StatusTerminator());
  }
  SetKeyboardLocked(true);
  recordSequenceMode_ = Session().GetSequenceMode();
  Session().SelectSequenceTable(kRecordSet);
  Session().SetSequenceMode(kSequenceModeShowSequence);
  RefreshCharacterFilter();
  UpdateToggleMarks();
}

void HPEm::EndRecordMode(bool withCode) {
  if (Record == 0) return;
  Record = 0;
  if (completionOwed_ && withCode) RaiseCompletion(useExtDev_ || useDisplay_);
  completionOwed_ = false;
  // What was recorded since the last line feed went to the printer as it
  // came: nothing more is written.
  recordEndCharacter_ = 0;
  recordedCount_ = 0;
  SetKeyboardLocked(false);
  ReleasePrinter();
  Session().SelectSequenceTable(vtMode_ == kHpMode ? kHpSet : kVtSet);
  Session().SetSequenceMode(recordSequenceMode_);
  RefreshCharacterFilter();
  UpdateToggleMarks();
}

void HPEm::RecordText(const char16_t* text, int32_t count) { printer_.Write(text, static_cast<size_t>(count)); }

void HPEm::RecordLineEnd() {
  const char16_t lineFeed = kLf;
  printer_.Write(&lineFeed, 1);
}

void HPEm::NoteRecorded(char16_t character) { recordedCount_ = character == kLf ? 0 : recordedCount_ + 1; }

bool HPEm::EndsRecordMode(char16_t character) const {
  return Record != 0 && !LocalEcho && Remote != 0 && recordEndCharacter_ != 0 && recordedCount_ == 0 &&
         character == static_cast<char16_t>(recordEndCharacter_);
}

// ---- the kernel's notices -------------------------------------------------------------------------

void HPEm::PrinterGone() {
  // The kernel ended the job: it is not closed again here.
  printer_.Released();
  EndRecordMode(true);
  LogTop = 0;
  LogBottom = 0;
  UpdateToggleMarks();
}

// ---- ESC & p ------------------------------------------------------------------------------------------

void HPEmEx::OnDeviceControl(const HpParameters& parameters) {
  if (parameters.count == 0) return;
  bool unitGiven = false;
  bool display = false;
  bool external = false;
  bool destinationDisplay = false;
  bool destinationExternal = false;
  int32_t count = 0;
  for (const HpParameter& parameter : parameters) {
    if (parameter.Letter() == u'U') {
      unitGiven = true;
      display = display || parameter.value == kDisplayUnit;
      external = external || parameter.value == kExternalUnit;
    } else if (parameter.Letter() == u'D') {
      destinationDisplay = destinationDisplay || parameter.value == kDisplayUnit;
      destinationExternal = destinationExternal || parameter.value == kExternalUnit;
    } else if (parameter.Letter() == u'P') {
      count = parameter.value;
    }
  }
  if (destinationDisplay || destinationExternal) {
    toDisplay_ = destinationDisplay ? 1 : 0;
    toExternalDevice_ = destinationExternal ? 1 : 0;
    UpdateToggleMarks();
  }
  useDisplay_ = unitGiven ? display : toDisplay_ != 0;
  useExtDev_ = unitGiven ? external : toExternalDevice_ != 0;
  // The last parameter's letter is the command, its number the command's.
  using Command = void (*)(HPEmEx& terminal, int32_t n, int32_t count);
  struct CommandEntry {
    char16_t letter;
    Command run;
  };
  static constexpr CommandEntry kCommands[] = {
      {u'M', [](HPEmEx& t, int32_t, int32_t) { t.CopyFromHost(kCopyAll); }},
      {u'F', [](HPEmEx& t, int32_t, int32_t) { t.CopyFromHost(kCopyPage); }},
      {u'B', [](HPEmEx& t, int32_t, int32_t) { t.CopyFromHost(kCopyLine); }},
      {u'C', [](HPEmEx& t, int32_t n, int32_t count) { t.DeviceCommand(n, count); }},
      {u'W', [](HPEmEx& t, int32_t n, int32_t) { t.StartDeviceWrite(n); }},
      {u'^',
       [](HPEmEx& t, int32_t n, int32_t) {
         if (n == 4 || n == 6) t.RaiseRequest(kDeviceStatusRequest, kReportClass, n, false);
       }},
  };
  const HpParameter& command = parameters.items[parameters.count - 1];
  for (const CommandEntry& entry : kCommands)
    if (entry.letter == command.Letter()) {
      entry.run(*this, command.value, count);
      return;
    }
}

void HPEmEx::CopyFromHost(int32_t kind) {
  const bool copied = toExternalDevice_ != 0 && CopyToDevice(kind);
  RaiseCompletion(copied);
}

void HPEmEx::DeviceCommand(int32_t n, int32_t count) {
  using Action = void (*)(HPEmEx& terminal, int32_t count);
  struct CommandRange {
    int32_t first;
    int32_t last;
    Action run;
  };
  static constexpr CommandRange kCommands[] = {
      {0, 0, [](HPEmEx& t, int32_t) { t.AdvanceFromHost(u"\f"); }},
      {kAdvanceLines, kAdvanceLines, [](HPEmEx& t, int32_t lines) { t.AdvanceLinesFromHost(lines); }},
      {2, kLastAdvancePage, [](HPEmEx& t, int32_t) { t.AdvanceFromHost(u"\f"); }},
      {kLogBottomOn, kLogBottomOn, [](HPEmEx& t, int32_t) { t.SwitchMode(Mode::kLogBottom, true); }},
      {kLogTopOn, kLogTopOn, [](HPEmEx& t, int32_t) { t.SwitchMode(Mode::kLogTop, true); }},
      {kLogsOff, kLogsOff,
       [](HPEmEx& t, int32_t) {
         t.LogTop = 0;
         t.SwitchMode(Mode::kLogBottom, false);
       }},
      {kRecordModeOn, kRecordModeOn, [](HPEmEx& t, int32_t endCharacter) { t.StartRecordMode(endCharacter); }},
  };
  for (const CommandRange& entry : kCommands)
    if (n >= entry.first && n <= entry.last) {
      entry.run(*this, count);
      return;
    }
}

void HPEmEx::AdvanceFromHost(std::u16string_view text) {
  const bool written = !useExtDev_ || WriteToPrinter(text, PrinterJob::kLines);
  RaiseCompletion((useExtDev_ || useDisplay_) && written);
}

void HPEmEx::AdvanceLinesFromHost(int32_t lines) {
  // A count of 0 or less, or none, is one line.
  const auto most = static_cast<int32_t>(std::max<size_t>(transmitBuffer_.size(), 2) - 1);
  std::u16string text(static_cast<size_t>(std::clamp(lines, 1, most)), kLf);
  text += kCr;
  AdvanceFromHost(text);
}

void HPEmEx::StartDeviceWrite(int32_t n) {
  deviceWrite_ = {};
  deviceWrite_.toLineFeed = n <= 0;
  deviceWrite_.remaining = n <= 0 ? kLongestDeviceWrite : std::min(n, kLongestDeviceWrite);
  Session().SetNextCharHook(&CollectDeviceData);
}

void HPEmEx::TakeDeviceWriteChar(uint8_t character) {
  DeviceWriteState& w = deviceWrite_;
  bool stored = true;
  if (character == kEnq && EnqACK != 0 && (w.toLineFeed || !w.enqAnswered)) {
    // ENQ is answered, not written: in line-feed mode each, counted once.
    SendReply(std::u16string(1, kAck));
    w.enqAnswered = true;
    stored = false;
  } else if (w.toLineFeed && EnqACK == 0 && (character == kNul || character == kDel)) {
    stored = false;
  }
  if (stored) {
    transmitBuffer_[static_cast<size_t>(w.collected++)] = character;
    --w.remaining;
  }
  const bool done = w.remaining <= 0 || (stored && w.toLineFeed && character == kLf);
  if (!done) {
    Session().SetNextCharHook(&CollectDeviceData);
    return;
  }
  const bool written = DeviceWrite(transmitBuffer_.data(), w.collected);
  RaiseCompletion((useExtDev_ || useDisplay_) && written);
  w = {};
}

// ---- record mode's host text -------------------------------------------------------------------------

void HPEmEx::OnRecordLineEnd() { RecordLineEnd(); }

}  // namespace ql::termhp
