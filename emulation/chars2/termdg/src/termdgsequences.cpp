// The three sequence tables as readable patterns, and the dispatch table.
// Parameters are single characters (Pc) unless a number is read (Pn).
#include "termdg/dgsequences.h"

#include "termdg/dgemex.h"

namespace ql::termdg {
namespace {

constexpr SequencePattern kDgPatterns[] = {
    {"CR", kCarriageReturn},
    {"LF", kNewLine},
};

constexpr SequencePattern kAnsiPatterns[] = {
    {"CR", kCarriageReturn},
    {"LF", kNewLine},
};

// While host text is printed only these end it; the characters of every
// other sequence go to the printer.
constexpr SequencePattern kPrintPatterns[] = {
    {"RS F ? 2", kStopPrinting},
    {"RS F a", kStopPrinting},
};

// DG and ANSI mode: 32-127 and 160-255; printing: everything but RS.
constexpr PrintableTable Printable() {
  PrintableTable table = PrintableRange(32, 127);
  for (int c = 160; c < 256; ++c) table[static_cast<size_t>(c)] = 1;
  return table;
}
constexpr PrintableTable PrintingPrintable() {
  PrintableTable table = PrintableRange(0, 255);
  table[0x1E] = 0;
  return table;
}

constexpr SequenceTableSource kTables[] = {
    {kDgPatterns, Printable()},
    {kAnsiPatterns, Printable()},
    {kPrintPatterns, PrintingPrintable()},
};
static_assert(std::size(kTables) == kTableCount);

constexpr DispatchEntry kDispatch[] = {
    {kCarriageReturn, Control<&DGEmEx::OnCarriageReturn>},
    {kNewLine, Control<&DGEmEx::OnNewLine>},
    {kStopPrinting, Control<&DGEmEx::OnStopPrinting>},
};
static_assert(std::size(kDispatch) == kLast + 1);

}  // namespace

std::span<const SequenceTableSource> SequenceTables() { return kTables; }
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

}  // namespace ql::termdg
