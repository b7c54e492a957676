// The script language's print items on any items: the input is a list of
// entries (a text up to a zero byte, or a separator byte: ',' ';' or another)
// and a starting column. The text printed holds every text in order, a
// comma moves to the next 14-column zone (at least one blank), the column
// the text leaves is that of its last line, and the line end comes exactly
// when no separator follows the last text.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzzfail.h"
#include "script/printitems.h"

namespace {

constexpr int32_t kComma = 44;
constexpr int32_t kSemicolon = 59;
constexpr int64_t kZone = 14;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 4096) return 0;
  int64_t column = data[0] % 100;
  const int64_t start = column;
  std::vector<ql::script::PrintEntry> entries;
  std::string texts;
  for (size_t at = 1; at < size;) {
    if (data[at] == 0x01 || data[at] == 0x02 || data[at] == 0x03) {
      const int32_t separator = data[at] == 0x01 ? kComma : data[at] == 0x02 ? kSemicolon : data[at];
      entries.push_back({false, separator, {}});
      ++at;
      continue;
    }
    size_t end = at;
    while (end < size && data[end] != 0 && data[end] > 0x03) ++end;
    std::string text(reinterpret_cast<const char*>(data + at), end - at);
    texts += text;
    entries.push_back({true, 0, std::move(text)});
    at = end < size && data[end] == 0 ? end + 1 : end;
  }
  const std::string printed = ql::script::PrintText(entries, column);
  if (column != ql::script::ColumnAfter(start, printed)) ql::fuzz::Fail("the column is not that of the text printed");
  // Every text, in order, with only blanks and a line end between.
  size_t found = 0;
  for (const ql::script::PrintEntry& entry : entries) {
    if (!entry.isText) continue;
    const size_t at = printed.find(entry.text, found);
    if (at == std::string::npos) ql::fuzz::Fail("a text is missing from the output");
    if (printed.find_first_not_of(' ', found) < at && !entry.text.empty())
      ql::fuzz::Fail("something but blanks stands between two texts");
    found = at + entry.text.size();
  }
  int32_t last = 0;
  for (const ql::script::PrintEntry& entry : entries) last = entry.isText ? 0 : entry.separator;
  const bool lineEnd = printed.size() >= 2 && printed.compare(printed.size() - 2, 2, "\r\n") == 0;
  if (last == 0 && !entries.empty() && !lineEnd) ql::fuzz::Fail("no line end after a last text");
  if (last == kComma && column % kZone != 0) ql::fuzz::Fail("a trailing comma left the column inside a zone");
  return 0;
}
