// The items of a Print statement as the machine passes them (the first on
// top: each a text or the separator that follows the item before), and
// the text they make: a comma moves to the next 14-column zone, a
// semicolon joins, and without a separator at the end a line end follows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/scripttask.h"

namespace ql::script {

struct PrintEntry {
  bool isText = false;
  int32_t separator = 0;
  std::string text;
};

// The column after the bytes written at the column: a carriage return or a
// line feed starts a new line at column 0.
int64_t ColumnAfter(int64_t column, std::string_view bytes);
// Pops count entries.
std::vector<PrintEntry> PopPrintEntries(TScriptTask& task, int32_t count);
// The text of the entries for output that stands at the column (0 the
// start of a line); the column is moved past it.
std::string PrintText(const std::vector<PrintEntry>& entries, int64_t& column);

}  // namespace ql::script
