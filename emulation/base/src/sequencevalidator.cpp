#include <vector>

#include "emulbase/sequencebuilder.h"
#include "text/format.h"

namespace ql {

std::string ValidateSequenceTable(std::span<const SequenceEntry> entries, size_t handlerCount) {
  if (entries.empty()) return "the table has no root list";
  if (!entries.back().IsLast()) return FormatA("the list holding entry %zu does not end", entries.size() - 1);
  // A list starts at 0 and after every entry marked last.
  std::vector<bool> listStart(entries.size(), false);
  for (size_t start = 0; start < entries.size(); start += SequenceList(entries, start).size()) listStart[start] = true;

  for (size_t i = 0; i < entries.size(); ++i) {
    const SequenceEntry& entry = entries[i];
    if (entry.flags >> 16) return FormatA("entry %zu has flag bits above bit 15", i);
    const uint32_t next = entry.Next();
    if (next == kSeqNoContinuation) continue;
    if (next >= kSeqHandlerBase) {
      if (next - kSeqHandlerBase >= handlerCount)
        return FormatA("entry %zu calls handler %u, beyond the %zu handlers", i, next - kSeqHandlerBase, handlerCount);
    } else if (next >= entries.size()) {
      return FormatA("entry %zu continues at %u, beyond the table's %zu entries", i, next, entries.size());
    } else if (!listStart[next]) {
      return FormatA("entry %zu continues at %u, which does not start a list", i, next);
    }
  }
  return {};
}

}  // namespace ql
