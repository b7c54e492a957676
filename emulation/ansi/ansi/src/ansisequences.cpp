// The two sequence tables as readable patterns, and the dispatch table.
// "?*" after CSI skips the "?" a host may send before the parameters.
#include "ansi/ansisequences.h"

#include "ansi/ansiex.h"

namespace ql::ansi {
namespace {

constexpr SequencePattern kNormalPatterns[] = {
    {"BEL", kBell},
    {"BS", kBackspace},
    {"HT", kTabForward},
    {"LF", kLineFeed},
    {"FF", kFormFeed},
    {"CR", kCarriageReturn},
    {"ESC D", kIndex},
    {"ESC E", kNextLine},
    {"ESC H", kTabSet},
    {"ESC M", kReverseIndex},
    {"ESC c", kFullReset},
    {"ESC ( Pc", kDesignateG0},
    {"ESC ) Pc", kDesignateG1},
    {"ESC b", kUnlockKeyboard},
    {"CSI ?* \\", kLockKeyboard},
    {"ESC {JSFONVRQ^LK]UaIGWT}", kIgnored},
    {"CSI ?* Pm @", kInsertCharacter},
    {"CSI ?* Pm A", kCursorUp},
    {"CSI ?* Pm B", kCursorDown},
    {"CSI ?* Pm C", kCursorForward},
    {"CSI ?* Pm D", kCursorBackward},
    {"CSI ?* Pm E", kCursorNextLine},
    {"CSI ?* Pm F", kCursorPrecedingLine},
    {"CSI ?* Pm G", kCursorColumn},
    {"CSI ?* Pm H", kCursorPosition},
    {"CSI ?* Pm f", kRowColumnPosition},
    {"CSI ?* Pm I", kTabForward},
    {"CSI ?* Pm J", kEraseInDisplay},
    {"CSI ?* Pm K", kEraseInLine},
    {"CSI ?* Pm L", kInsertLine},
    {"CSI ?* Pm M", kDeleteLine},
    {"CSI ?* Pm P", kDeleteCharacter},
    {"CSI ?* Pm S", kScrollUp},
    {"CSI ?* Pm T", kScrollDown},
    {"CSI ?* Pm X", kEraseCharacter},
    {"CSI ?* Pm Z", kBackTab},
    {"CSI ?* Pm `", kColumnAbsolute},
    {"CSI ?* Pm d", kRowAbsolute},
    {"CSI ?* Pm g", kTabClear},
    {"CSI ?* Pm h", kSetMode},
    {"CSI ?* Pm l", kResetMode},
    {"CSI ?* Pm i", kMediaCopy},
    {"CSI ?* Pm: m", kSelectGraphicRendition},
    {"CSI ?* Pm n", kDeviceStatusReport},
    {"CSI ?* Pm b", kRepeat},
    {"CSI ?* Pm {eQVUaNOocYW}", kIgnored},
    {"CSI ?* Pm SP {EAG@HFCBD}", kIgnored},
};

// In printer-controller mode only ESC is not printer data.
constexpr SequencePattern kPrinterControllerPatterns[] = {
    {"ESC [ Pm i", kPrinterControllerOff},
};

constexpr PrintableTable kPrintable = PrintableRange(0x20, 0x7E);

// StartPrinterController and EndPrinterController switch between these two tables. While the
// second is in force, a colour change such as ESC [ 1 m matches no pattern and goes to the
// printer. Its pattern spells out ESC [ instead of CSI, so the byte 0x9B stays printer data too.
constexpr SequenceTableSource kTables[] = {
    {kNormalPatterns, kPrintable},
    {kPrinterControllerPatterns, kPrintable},
};

// Pairs each id with its handler, for both pattern tables together: kPrinterControllerOff comes
// from the second one alone. IgnoreSequence is for sequences that are recognised but have no
// effect, so a host that designates G1 with ESC ) 0 changes nothing on the screen.
constexpr DispatchEntry kDispatch[] = {
    {kTabClear, Control<&AnsiEx::OnTabClear>},
    {kSelectGraphicRendition, Control<&AnsiEx::OnSelectGraphicRendition>},
    {kSetMode, Control<&AnsiEx::OnSetMode>},
    {kMediaCopy, Control<&AnsiEx::OnMediaCopy>},
    {kResetMode, Control<&AnsiEx::OnResetMode>},
    {kEraseInDisplay, Control<&AnsiEx::OnEraseInDisplay>},
    {kEraseInLine, Control<&AnsiEx::OnEraseInLine>},
    {kDeviceStatusReport, Control<&AnsiEx::OnDeviceStatusReport>},
    {kBackTab, Control<&AnsiEx::OnBackTab>},
    {kCursorColumn, Control<&AnsiEx::OnCursorColumn>},
    {kTabForward, Control<&AnsiEx::OnTabForward>},
    {kCursorNextLine, Control<&AnsiEx::OnCursorNextLine>},
    {kCursorPrecedingLine, Control<&AnsiEx::OnCursorPrecedingLine>},
    {kCursorBackward, Control<&AnsiEx::OnCursorBackward>},
    {kCursorDown, Control<&AnsiEx::OnCursorDown>},
    {kCursorForward, Control<&AnsiEx::OnCursorForward>},
    {kCursorPosition, Control<&AnsiEx::OnCursorPosition>},
    {kCursorUp, Control<&AnsiEx::OnCursorUp>},
    {kDeleteCharacter, Control<&AnsiEx::OnDeleteCharacter>},
    {kDeleteLine, Control<&AnsiEx::OnDeleteLine>},
    {kInsertLine, Control<&AnsiEx::OnInsertLine>},
    {kEraseCharacter, Control<&AnsiEx::OnEraseCharacter>},
    {kColumnAbsolute, Control<&AnsiEx::OnColumnAbsolute>},
    {kTabSet, Control<&AnsiEx::OnTabSet>},
    {kRowColumnPosition, Control<&AnsiEx::OnRowColumnPosition>},
    {kInsertCharacter, Control<&AnsiEx::OnInsertCharacter>},
    {kIndex, Control<&AnsiEx::OnIndex>},
    {kNextLine, Control<&AnsiEx::OnNextLine>},
    {kReverseIndex, Control<&AnsiEx::OnReverseIndex>},
    {kFullReset, Control<&AnsiEx::OnFullReset>},
    {kScrollDown, Control<&AnsiEx::OnScrollDown>},
    {kScrollUp, Control<&AnsiEx::OnScrollUp>},
    {kRowAbsolute, Control<&AnsiEx::OnRowAbsolute>},
    {kDesignateG0, Control<&AnsiEx::OnDesignateG0>},
    {kDesignateG1, IgnoreSequence},
    {kBell, Control<&AnsiEx::OnBell>},
    {kLineFeed, Control<&AnsiEx::OnLineFeed>},
    {kCarriageReturn, Control<&AnsiEx::OnCarriageReturn>},
    {kBackspace, Control<&AnsiEx::OnBackspace>},
    {kFormFeed, Control<&AnsiEx::OnFormFeed>},
    {kLockKeyboard, Control<&AnsiEx::OnLockKeyboard>},
    {kUnlockKeyboard, Control<&AnsiEx::OnUnlockKeyboard>},
    {kIgnored, IgnoreSequence},
    {kPrinterControllerOff, Control<&AnsiEx::OnPrinterControllerOff>},
    {kRepeat, Control<&AnsiEx::OnRepeat>},
};
// Ids count from 0 and kRepeat is the last, so 45 rows go with kRepeat at 44. An id added without
// its row, or a row without its id, stops the build. The check compares the count alone: a row
// entered twice in place of another passes. An id added after kRepeat has to take its place here.
static_assert(std::size(kDispatch) == kRepeat + 1);

}  // namespace

// The spans point into the constant arrays above, which live as long as the module, so callers
// need no copy.
std::span<const SequenceTableSource> SequenceTables() { return kTables; }
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

}  // namespace ql::ansi
