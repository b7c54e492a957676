/*
 * Pops the items of a print statement off the task's stack and lays them out as text, tracking the
 * output column. Strings become text entries and anything else becomes a separator; PrintText then
 * reads the entries in the order they were popped.
 */
#include "script/printitems.h"

#include "script/scriptstring.h"

namespace ql::script {

namespace {

constexpr int32_t kSeparatorComma = 44;
constexpr int64_t kPrintZone = 14;

}  // namespace

int64_t ColumnAfter(int64_t column, std::string_view bytes) {
  for (const char c : bytes) column = c == '\r' || c == '\n' ? 0 : column + 1;
  return column;
}

std::vector<PrintEntry> PopPrintEntries(TScriptTask& task, int32_t count) {
  OperandStack& stack = task.Stack();
  std::vector<PrintEntry> entries;
  for (int32_t i = 0; i < count && task.State() == TScriptTask::kRunning; ++i) {
    if (stack.TopKind() == kTypeString) {
      ScriptString* string = stack.PopString();
      entries.push_back({true, 0, std::string(TextOf(string))});
      ScriptString::Release(string);
    } else {
      entries.push_back({false, task.PopAsInteger(), {}});
    }
  }
  return entries;
}

std::string PrintText(const std::vector<PrintEntry>& entries, int64_t& column) {
  std::string text;
  const auto put = [&](std::string_view bytes) {
    column = ColumnAfter(column, bytes);
    text.append(bytes);
  };
  // A column already on a zone boundary still moves on to the next one: column 14 gets 14 spaces,
  // column 5 gets 9.
  const auto pad = [&] { put(std::string(static_cast<size_t>(kPrintZone - column % kPrintZone), ' ')); };
  bool itemWritten = false;
  int32_t separator = 0;
  for (const PrintEntry& entry : entries) {
    if (!entry.isText) {
      separator = entry.separator;
      continue;
    }
    if (itemWritten && separator == kSeparatorComma) pad();
    put(entry.text);
    itemWritten = true;
    separator = 0;
  }
  // With no separator after the last text the line ends; a trailing comma pads, and another
  // separator leaves the column where it is.
  if (separator == 0)
    put("\r\n");
  else if (separator == kSeparatorComma)
    pad();
  return text;
}

}  // namespace ql::script
