// The display's debug log: the writer every line goes through, and the
// dumps of the screen-log key (the field list and the character
// attributes of the current partition).
#include <cstdio>
#include <string>

#include "emulbase/emulsession.h"
#include "ibm3270/debuglog.h"
#include "ibm3270/tracenames.h"
#include "term3270/em3270.h"

namespace ql::ibm3270 {

void Em3270::WriteTrace(std::string_view text) {
  if (settings3270_.DoDebug) AppendDebugLog(text);
}

// Tests DoDebug itself, so a caller may log without asking first. The dumps below still test it
// early, to save formatting text that would be dropped.
void Em3270::AppendDebugLog(std::string_view text) {
  if (!settings3270_.DoDebug) return;
  AppendDebugLogLine(Session(), settings3270_.fLogFileName, text);
}

// With logging off it answers false and makes no sound. Without a current partition the heading is
// still logged and the tone still sounds.
bool Em3270::LogScreenKey() {
  if (!settings3270_.DoDebug) return false;
  AppendDebugLog("\n[ Logging key hit ]\n");
  DumpFieldList();
  if (Partition* partition = CurrentPartition()) DumpCharAttributes(*partition);
  const TKernelInterface& kernel = Session().Kernel();
  kernel.Call(kernel.ExpScrSoundTone, 0, 1, 1, 0);
  return true;
}

// Answers the number of fields logged, 0 when there is nothing to log. Offsets count from 0 and
// screen positions from 1: with 80 columns, offset 165 is screen(3,6).
int32_t Em3270::DumpFieldList() {
  const Partition* partition = CurrentPartition();
  if (!settings3270_.DoDebug || !partition) return 0;
  const int32_t columns = ScreenColumns();
  int32_t index = 0;
  for (const FieldRecord& field : partition->fields) {
    // LogLine is a buffer shared with the other dump, so its text must be used before it is filled
    // again.
    FieldFlagsText(field.flags, LogLine.data(), LogLine.size());
    char line[kLogLineSize];
    std::snprintf(line, sizeof line, "  %d  : Offset %d, screen(%d,%d)\n  %s\n", static_cast<int>(index),
                  static_cast<int>(field.address), static_cast<int>(field.address / columns + 1),
                  static_cast<int>(field.address % columns + 1), LogLine.data());
    AppendDebugLog(line);
    ++index;
  }
  return index;
}

namespace {

// Records differ in their flags or in a value their flags declare.
bool CharAttrsDiffer(const CharAttr& a, const CharAttr& b) {
  if (a.flags != b.flags) return true;
  // The flags are equal from here on, so testing those of a covers b as well. A value whose flag
  // is clear is ignored, even if it differs.
  return ((a.flags & kCharForeground) && a.foreground != b.foreground) ||
         ((a.flags & kCharBackground) && a.background != b.background) ||
         ((a.flags & kCharHighlighting) && a.highlighting != b.highlighting) ||
         ((a.flags & kCharCharacterSet) && a.characterSet != b.characterSet);
}

}  // namespace

// Logs an address only where the attributes change, so a line holds until the next one. If cells
// 10 to 19 share a colour and cell 20 has none, there is a line for 10 and a line with defaults
// for 20.
void Em3270::DumpCharAttributes(const Partition& partition) {
  if (!settings3270_.DoDebug || !partition.HasCharAttrStore()) return;
  AppendDebugLog("\n[ Character Attributes Log ]\n");
  const int32_t columns = ScreenColumns();
  // Starts as a default record, so leading cells that equal it give no line.
  CharAttr previous;
  for (size_t address = 0; address < partition.charAttrs.size(); ++address) {
    const CharAttr& record = partition.charAttrs[address];
    if (!CharAttrsDiffer(record, previous)) continue;
    previous = record;
    const int row = static_cast<int>(address) / columns + 1;
    const int column = static_cast<int>(address) % columns + 1;
    if (record.flags == 0) {
      char line[kLogLineSize];
      std::snprintf(line, sizeof line, " BA: %d, screen(%d,%d): Defaults set\n", static_cast<int>(address), row, column);
      AppendDebugLog(line);
      continue;
    }
    // LogLine holds the address prefix while the lines of this record are put together; add blanks
    // it out after its first use.
    std::snprintf(LogLine.data(), LogLine.size(), " BA: %d, screen(%d,%d): ", static_cast<int>(address), row, column);
    std::string text;
    // Each line after the first is indented by as many blanks as the
    // address prefix of the first has characters.
    const auto add = [&](const char* kind, uint8_t type, uint8_t value) {
      char line[2 * kLogLineSize];
      std::snprintf(line, sizeof line, "%s%s, %s\n", LogLine.data(), kind, AttributeValueName(type, value));
      text += line;
      for (char* c = LogLine.data(); *c; ++c) *c = ' ';
    };
    if (record.flags & kCharHighlighting) add("Highlight", kAttrHighlighting, record.highlighting);
    if (record.flags & kCharForeground) add("Foreground", kAttrForeground, record.foreground);
    if (record.flags & kCharBackground) add("Background", kAttrBackground, record.background);
    if (text.size() >= 2 * kLogLineSize) text.resize(2 * kLogLineSize - 1);
    AppendDebugLog(text);
  }
}

}  // namespace ql::ibm3270
