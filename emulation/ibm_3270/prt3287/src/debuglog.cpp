// The printer's debug log: the trace lines of the print path, formatted
// into logText and appended to the configured file.
#include <algorithm>
#include <cstdio>

#include "ibm3270/debuglog.h"
#include "prt3287/em3287.h"
#include "text/utf16.h"

namespace ql::ibm3270 {

// Does not test doDebug; the trace methods do that before they format anything. The text must not
// be a view into logText, since the resize can move the buffer.
void Em3287::LogFormatted(std::u16string_view text) {
  // The buffer is kept between lines and grows with 100 units to spare, so a slightly longer line
  // needs no new allocation.
  if (text.size() > logText.size()) logText.resize(text.size() + 100, 0);
  std::copy(text.begin(), text.end(), logText.begin());
  logText[text.size() < logText.size() ? text.size() : logText.size() - 1] = 0;
  AppendTextToFile(values_.fLogFileName, std::u16string_view(logText.data(), text.size()));
}

void Em3287::TraceLine(std::u16string_view text) {
  if (!printer_.doDebug) return;
  std::u16string line(text);
  line += u'\n';
  LogFormatted(line);
}

void Em3287::TraceCodeByte(std::string_view name, uint8_t code) {
  if (!printer_.doDebug) return;
  const uint16_t translated = CharMap(PrinterCharMap::kEbcdicToAscii).Map(code);
  const auto ascii = static_cast<uint8_t>(translated);
  char picture[3] = {' ', static_cast<char>(ascii), 0};
  // Controls are shown in caret form: 0x05 translates to 0x0109, whose low byte 0x09 prints as ^I.
  // A 0 becomes ^@ and so cannot end the string early.
  if (ascii < 32) {
    picture[0] = '^';
    picture[1] = static_cast<char>(ascii + 64);
  }
  // The copy supplies the terminating zero that %s relies on and a string_view need not have.
  const std::string shown(name);
  char line[128];
  std::snprintf(line, sizeof line, "%30.30s - %02x | %02x %2.2s\n", shown.c_str(), code, ascii, picture);
  LogFormatted(Latin1ToUtf16(line));
}

void Em3287::TraceParameter(std::string_view name, int32_t value) {
  if (!printer_.doDebug) return;
  const std::string shown(name);
  char line[128];
  std::snprintf(line, sizeof line, "%30.30s %d\n", shown.c_str(), static_cast<int>(value));
  LogFormatted(Latin1ToUtf16(line));
}

void Em3287::AppendToLogFile(std::u16string_view fileName, const char16_t* text, size_t length) {
  // A null text counts as empty, whatever the length says.
  AppendDebugLogLine(Session(), fileName, std::u16string_view(text, text ? length : 0));
}

void Em3287::AppendTextToFile(std::u16string_view fileName, std::u16string_view text) {
  AppendToDebugLogFile(fileName, Utf16ToUtf8(text));
}

}  // namespace ql::ibm3270
