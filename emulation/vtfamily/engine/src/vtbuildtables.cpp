/*
 * Derives a build's sequence and dispatch tables from the standard ones. The numbering callback
 * turns a standard handler number into the build's own, or into nothing, which leaves that handler
 * out. Both functions need the same numbering, or a matched pattern would lead to the wrong
 * function.
 */
#include "vtengine/vtbuildtables.h"

#include <algorithm>

#include "vtengine/vtsequences.h"

namespace ql::vt {

BuildSequenceTables RenumberedSequenceTables(HandlerNumbering numbering, std::span<const SequencePattern> added,
                                             std::span<const std::string_view> dropped) {
  BuildSequenceTables tables;
  for (const SequenceTableSource& table : StandardSequenceTables()) {
    std::vector<SequencePattern>& patterns = tables.patterns.emplace_back();
    for (const SequencePattern& pattern : table.patterns) {
      const std::optional<uint16_t> handler = numbering(pattern.handler);
      if (handler && std::find(dropped.begin(), dropped.end(), pattern.pattern) == dropped.end())
        patterns.push_back({pattern.pattern, *handler});
    }
  }
  std::vector<SequencePattern>& ansi = tables.patterns[kAnsiTable];
  ansi.insert(ansi.end(), added.begin(), added.end());
  // Sources are made last: one made before the insert above would not cover the added patterns.
  for (size_t i = 0; i < tables.patterns.size(); ++i)
    tables.sources.push_back({tables.patterns[i], StandardSequenceTables()[i].printable});
  return tables;
}

std::vector<DispatchEntry> RenumberedDispatch(HandlerNumbering numbering, uint16_t handlers,
                                              std::span<const DispatchEntry> own) {
  std::vector<DispatchEntry> dispatch(handlers);
  for (const DispatchEntry& entry : StandardDispatch())
    if (const std::optional<uint16_t> handler = numbering(entry.handler)) dispatch[*handler] = {*handler, entry.function};
  // Own entries run last, so they replace standard ones; their numbers index unchecked and must
  // stay below handlers.
  for (const DispatchEntry& entry : own) dispatch[entry.handler] = entry;
  return dispatch;
}

}  // namespace ql::vt
