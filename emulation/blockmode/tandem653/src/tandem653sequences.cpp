// The Tandem 6530's host tables. Each shows codes 32 to 126 as text; the
// extended field definition makes every code of its table a sequence
// character while it runs.
#include "tandem653/tandem653sequences.h"

namespace ql::tandem {
namespace {

constexpr SequenceTableSource kTables[] = {
    {{}, PrintableRange(0x20, 0x7E)},
    {{}, PrintableRange(0x20, 0x7E)},
    {{}, PrintableRange(0x20, 0x7E)},
};
static_assert(std::size(kTables) == kFieldDefinitionTable + 1);

}  // namespace

std::span<const SequenceTableSource> SequenceTables() { return kTables; }

std::span<const DispatchEntry> DispatchTable() { return {}; }

}  // namespace ql::tandem
