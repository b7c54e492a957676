// The Tandem 6530 module's host tables: one for each mode and one for the
// characters of an extended field definition, and the dispatch table of
// their control functions.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::tandem {

// Sequence tables.
inline constexpr int32_t kConversationalTable = 0;
inline constexpr int32_t kBlockTable = 1;
inline constexpr int32_t kFieldDefinitionTable = 2;

std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> DispatchTable();

}  // namespace ql::tandem
