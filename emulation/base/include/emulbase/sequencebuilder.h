// Compiles a module's readable sequence patterns into the entry array the
// parser walks, and checks compiled arrays.
//
// Patterns are merged into one tree of lists: sequences that share a start
// share its lists, repeated parts (Pm, "?*") loop back, and CSI's two forms
// lead to the same lists. A table that the entry format cannot express, or
// that would make a pattern unreachable, is refused with a message naming
// the pattern.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "emulbase/sequencetable.h"

namespace ql {

struct SequenceBuild {
  std::vector<SequenceEntry> entries;
  // Empty when the table compiled.
  std::string error;
};

SequenceBuild BuildSequenceTable(std::span<const SequencePattern> patterns);

// Empty when every list ends inside the array, every next names the start of
// a list or a handler below handlerCount, and the unused flag bits are zero;
// otherwise the first fault, with the entry's index.
std::string ValidateSequenceTable(std::span<const SequenceEntry> entries, size_t handlerCount);

}  // namespace ql
