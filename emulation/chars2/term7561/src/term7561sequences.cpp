// The host controls as readable patterns, and the dispatch table. A
// parameter (Pc) is the one character that follows its control, whatever
// it is; its value is the character's code.
#include "term7561/term7561sequences.h"

#include "term7561/term7561ex.h"

namespace ql::term7561 {
namespace {

using E = Term7561Ex;

// Turns what the host sends into calls on the terminal in two steps. A pattern maps a control,
// with its parameter where it takes one, to a function number; the dispatch table maps that number
// to the member that carries it out. The two tables meet only in these numbers, so a new control
// needs both a pattern and a dispatch entry. Several patterns may share a number, as DC1 and NAK
// do, and several numbers a handler, as the five field controls do.
constexpr SequencePattern kPatterns[] = {
    {"CR", kCarriageReturn},
    {"LF", kLineFeed},
    {"BEL", kBell},
    {"ETX", kEndOfText},
    {"HT Pc", kColumnAddress},
    {"VT Pc", kRowAddress},
    {"SO Pc", kSpaces},
    {"SI Pc", kNewLines},
    {"DC1", kProtectedField},
    {"NAK", kProtectedField},
    {"DC2", kProtectedArea},
    {"DC3", kInputField},
    {"ETB", kInputField},
    {"DC4", kPlainField},
    {"FS Pc", kTypedField},
    {"ESC @", kClearScreen},
    {"ESC A", kResetModes},
    {"ESC C Pc", kSetModes},
    {"ESC D", kIgnoredEscD},
    {"ESC 1", kAwaitHost},
    {"ESC 2", kIgnoredEsc2},
    {"ESC 3", kIgnoredEsc3},
    {"ESC 4", kSendScreen},
    {"ESC 5", kClearAll},
    {"ESC 6", kSetSom},
    {"ESC 7", kScrollTwo},
    {"ESC 9", kScrollPending},
};

// One table serves the terminal throughout, and the codes 0x20 to 0x7E are given with it as
// printable.
constexpr SequenceTableSource kTables[] = {
    {kPatterns, PrintableRange(0x20, 0x7E)},
};

// Every control function runs only on a started terminal: without its
// form the module writes nothing.
template <auto Member>
void Running(EmulWrapperBase& emulation, const ControlParameters& parameters) {
  // The cast is unchecked, so this table may only be used with a Term7561Ex. A function that comes
  // before the start is dropped, not kept for later.
  if (static_cast<E&>(emulation).Started()) CallControlFunction<Member>(emulation, parameters);
}

// A control that does nothing still has its entry, and kUnused has one although no pattern leads
// to it, so that the numbers up to kLast are covered.
constexpr DispatchEntry kDispatch[] = {
    {kClearScreen, Running<&E::OnClearScreen>},
    {kResetModes, Running<&E::OnResetModes>},
    {kColumnAddress, Running<&E::OnColumnAddress>},
    {kRowAddress, Running<&E::OnRowAddress>},
    {kNewLines, Running<&E::OnNewLines>},
    {kProtectedField, Running<&E::OnFieldControl>},
    {kProtectedArea, Running<&E::OnFieldControl>},
    {kInputField, Running<&E::OnFieldControl>},
    {kPlainField, Running<&E::OnFieldControl>},
    {kTypedField, Running<&E::OnFieldControl>},
    {kLineFeed, Running<&E::OnLineFeed>},
    {kSpaces, Running<&E::OnSpaces>},
    {kEndOfText, Running<&E::OnEndOfText>},
    {kAwaitHost, Running<&E::OnAwaitHost>},
    {kUnused, IgnoreSequence},
    {kIgnoredEsc3, IgnoreSequence},
    {kSendScreen, Running<&E::OnSendScreen>},
    {kClearAll, Running<&E::OnClearAll>},
    {kSetSom, Running<&E::OnSetSom>},
    {kScrollTwo, Running<&E::OnScrollTwo>},
    {kScrollPending, Running<&E::OnScrollPending>},
    {kSetModes, Running<&E::OnSetModes>},
    {kBell, Running<&E::OnBell>},
    {kCarriageReturn, IgnoreSequence},
    {kIgnoredEscD, IgnoreSequence},
    {kIgnoredEsc2, IgnoreSequence},
};
// Raising kLast without adding an entry stops the build. Only the count is compared, not which
// numbers the entries hold.
static_assert(std::size(kDispatch) == kLast + 1);

}  // namespace

// Both spans view constant tables that live as long as the program, so a caller may keep them.
std::span<const SequenceTableSource> SequenceTables() { return kTables; }
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

}  // namespace ql::term7561
