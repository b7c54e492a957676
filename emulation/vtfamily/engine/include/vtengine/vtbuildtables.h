// A build's sequence tables and dispatch made from the engine's: every
// engine handler under the build's number (or left out), the build's own
// patterns added to the ANSI table and its own control functions over the
// dispatch.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::vt {

// The build's number of an engine handler; none leaves its patterns and
// function out.
using HandlerNumbering = std::optional<uint16_t> (*)(uint16_t engineHandler);

struct BuildSequenceTables {
  std::vector<std::vector<SequencePattern>> patterns;
  std::vector<SequenceTableSource> sources;
};

// The engine's four tables renumbered, without the `dropped` patterns of
// kept handlers, with `added` at the end of the ANSI table.
BuildSequenceTables RenumberedSequenceTables(HandlerNumbering numbering, std::span<const SequencePattern> added,
                                             std::span<const std::string_view> dropped = {});
// `handlers` entries: the engine's functions renumbered, then `own` over them.
std::vector<DispatchEntry> RenumberedDispatch(HandlerNumbering numbering, uint16_t handlers,
                                              std::span<const DispatchEntry> own);

}  // namespace ql::vt
