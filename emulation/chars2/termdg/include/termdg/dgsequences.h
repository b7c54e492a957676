// The Data General module's vocabulary: the entries of its dispatch table
// and its three sequence tables (DG mode, ANSI mode, printing).
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::termdg {

inline constexpr int32_t kTableCount = 3;

// Dispatch entries.
enum : uint16_t {
  kCarriageReturn = 0,
  kNewLine = 1,
  kStopPrinting = 2,
  kLast = kStopPrinting,
};

std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> DispatchTable();

}  // namespace ql::termdg
