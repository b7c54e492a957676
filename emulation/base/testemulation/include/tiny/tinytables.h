// The tiny module's tables, which its descriptor and emulation hand the
// base: the sequence tables and their dispatch, the default key map, the
// key names and the strings of the two key-string tables.
#pragma once

#include <span>

#include "emulbase/keys.h"
#include "emulbase/moduledescriptor.h"

namespace ql::tiny {

std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> DispatchTable();
// Ends at a pair whose PC key is 0.
const KeyPair* KeyMap();
// Ends at a negative key.
const EmKeyListEntry* KeyNames();
std::span<const KeyStringEntry> MainKeyStrings();
std::span<const KeyStringEntry> OtherKeyStrings();

}  // namespace ql::tiny
