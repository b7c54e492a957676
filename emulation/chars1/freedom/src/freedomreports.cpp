// What the terminal tells the host on request: its identification, the
// status report, the user line, the answerback and the cursor; and the
// controls that choose the Send key's sequence and the send delimiters.
#include <algorithm>
#include <cstdio>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "freedom/freeex.h"

namespace ql::freedom {
namespace {

constexpr int32_t kAnswer = EmulSession::kSourceAnswer;

const char* LineModeField(uint32_t lineMode) {
  switch (lineMode) {
    case ModeFlags::kLocalCommand:
    case ModeFlags::kLocal: return "LOC";
    case ModeFlags::kBlock: return "BLK";
    case ModeFlags::kHalfDuplex: return "HDX";
    case ModeFlags::kFullDuplex: return "FDX";
    default: return "   ";
  }
}

// The parameter character at `index` of the sequence.
char16_t SequenceChar(const ControlParameters& parameters, size_t index) {
  return index < parameters.sequence.size() ? static_cast<char16_t>(parameters.sequence[index] & 0xFF) : u'\0';
}

}  // namespace

void FreeEx::SendTerminalId() {
  Session().SendString(u"FRONE,02.3,04.3,2\r", kAnswer);
  Epilogue();
}

// The printer, edit and send fields are fixed text whatever their states.
void FreeEx::SendStatusReport() {
  char text[kLineTextSize];
  const int length = std::snprintf(
      text, sizeof text, "|PRC=0%02d%03d|TBSY|P4ER|\t|PRT0|%s|DUPE|%s%s|%s|%s|%s|%s|9600|P3ER|SEND|",
      cursor_.row + 1, cursor_.column + 1, modes_.DisplayMode() == ModeFlags::kMonitor ? "MON " : "    ",
      InsertMode ? "INS" : "EDT", PageMode ? "P" : "L", modes_.Has(ModeFlags::kKeyboardLocked) ? "KLOK" : "    ",
      modes_.Has(ModeFlags::kProtectMode) ? "PROT" : "    ", modes_.Has(ModeFlags::kGraphics) ? "GRPH" : "    ",
      LineModeField(modes_.LineMode()));
  std::u16string report(text, text + std::clamp(length, 0, kLineTextSize - 1));
  Session().SendString(report.c_str(), kAnswer);
  Epilogue();
}

// The characters the host has entered, never more than the line holds.
void FreeEx::SendUserStatusLine() {
  const int32_t length = std::clamp(statusColumn_, 0, kWide);
  Session().SendChars(userStatusLine_.data(), static_cast<size_t>(length), kAnswer);
  Epilogue();
}

// No epilogue: a local command stays pending.
void FreeEx::SendAnswerback() {
  const auto end = std::find(answerback_.begin(), answerback_.end(), u'\0');
  Session().SendRaw(answerback_.data(), static_cast<size_t>(end - answerback_.begin()), kAnswer);
}

void FreeEx::ReportCursor() {
  reportText_ = {static_cast<char16_t>(cursor_.row + 32), static_cast<char16_t>(cursor_.column + 32), kCr};
  Session().SendRaw(reportText_.data(), 3, kAnswer);
  Epilogue();
}

void FreeEx::ReportPageCursor() {
  reportText_ = {u'0', static_cast<char16_t>(cursor_.row + 32), static_cast<char16_t>(cursor_.column + 32), kCr};
  Session().SendChars(reportText_.data(), 4, kAnswer);
  Epilogue();
}

// ESC 0 1 p: the Send key sends ESC p, for the send controls only.
void FreeEx::ProgramSendKey(const ControlParameters& parameters) {
  const char16_t which = SequenceChar(parameters, 2);
  const char16_t send = SequenceChar(parameters, 3);
  if (which == u'1' && std::u16string_view(u"4567Ss").find(send) != std::u16string_view::npos) {
    const char16_t text[] = {kEsc, send, u'\0'};
    Session().SetKeyString(kSendKey, text, 2);
  }
  Epilogue();
}

// ESC x p1 p2 p3: pair p1 ("0" to "4") becomes p2 p3.
void FreeEx::SetDelimiter(const ControlParameters& parameters) {
  const char16_t pair = SequenceChar(parameters, 2);
  if (pair >= u'0' && pair < u'0' + kDelimiterPairs)
    sendDelimiters_[static_cast<size_t>(pair - u'0')] = {static_cast<uint8_t>(SequenceChar(parameters, 3)),
                                                          static_cast<uint8_t>(SequenceChar(parameters, 4))};
  Epilogue();
}

}  // namespace ql::freedom
