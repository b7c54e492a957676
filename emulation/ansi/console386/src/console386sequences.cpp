// The sequence table as readable patterns, and the dispatch table. "?*"
// after CSI skips a "?" before the first parameter. A parameter the host
// leaves out before a final character counts as 0. Every other ESC x shows
// x; a sequence that matches nothing is shown as its characters.
#include "console386/console386sequences.h"

#include "console386/console386ex.h"

namespace ql::console386 {
namespace {

// Several finals share an id: B and e move down, C and a forward, G and ` set the column. The "="
// keeps the colour sequences apart from the cursor and erase ones with the same final: ESC [ = 3 F
// sets the normal foreground, ESC [ 3 F goes to a preceding line. As "?*" skips the mark, ESC [ ?
// 7 h and ESC [ 7 h both give kSetMode. The ignored ids have patterns so that their sequences are
// swallowed, not shown. BS has none: WriteText must see it between an underscore and the next
// character to make an underline.
constexpr SequencePattern kPatterns[] = {
    {"CR", kCarriageReturn},
    {"VT", kVerticalTab},
    {"LF", kLineFeed},
    {"BEL", kBell},
    {"GS", kGroupSeparator},
    {"HT", kTab},
    {"FF", kFormFeed},
    {"ESC c", kClearScreen},
    {"ESC Q Pn Pc", kProgramFunctionKey},
    {"ESC H", kTabSet},
    {"ESC Pc", kEscapedCharacter},
    {"CSI ?* H", kCursorHome},
    {"CSI ?* U", kIgnoredU},
    {"CSI ?* ! Pn ; Pn !", kCustomSize},
    {"CSI ?* = Pn F", kNormalForeground},
    {"CSI ?* = Pn G", kNormalBackground},
    {"CSI ?* = Pn H", kReverseForeground},
    {"CSI ?* = Pn I", kReverseBackground},
    {"CSI ?* = Pn J", kGraphicForeground},
    {"CSI ?* = Pn K", kGraphicBackground},
    {"CSI ?* = Pn A", kColourIgnored},
    {"CSI ?* Pm g", kTabClear},
    {"CSI ?* Pm i", kTransmitScreen},
    {"CSI ?* Pm Z", kBackTab},
    {"CSI ?* Pm X", kEraseCharacters},
    {"CSI ?* Pm T", kScrollDown},
    {"CSI ?* Pm S", kScrollUp},
    {"CSI ?* Pm P", kDeleteCharacters},
    {"CSI ?* Pm M", kDeleteLines},
    {"CSI ?* Pm L", kInsertLines},
    {"CSI ?* Pm K", kEraseInLine},
    {"CSI ?* Pm J", kEraseInDisplay},
    {"CSI ?* Pm f", kRowColumnPosition},
    {"CSI ?* Pm H", kCursorPosition},
    {"CSI ?* Pm F", kCursorPrecedingLine},
    {"CSI ?* Pm E", kCursorNextLine},
    {"CSI ?* Pm d", kRowAbsolute},
    {"CSI ?* Pm D", kCursorBackward},
    {"CSI ?* Pm e", kCursorDown},
    {"CSI ?* Pm B", kCursorDown},
    {"CSI ?* Pm C", kCursorForward},
    {"CSI ?* Pm a", kCursorForward},
    {"CSI ?* Pm A", kCursorUp},
    {"CSI ?* Pm G", kColumnAbsolute},
    {"CSI ?* Pm `", kColumnAbsolute},
    {"CSI ?* Pm @", kInsertCharacters},
    {"CSI ?* Pm l", kResetMode},
    {"CSI ?* Pm h", kSetMode},
    {"CSI ?* Pm m", kSelectGraphicRendition},
};

// One table holds all the patterns. Its printable range runs from space to tilde; DEL, 0x7F, is
// just outside it.
constexpr SequenceTableSource kTables[] = {
    {kPatterns, PrintableRange(0x20, 0x7E)},
};

// Joins each id to what runs when its pattern matches, either a Console386Ex handler or
// IgnoreSequence, which does nothing for the host's sequence. The id alone links the two tables,
// so their orders differ, and patterns that share an id share a row: 49 patterns lead to 46 ids
// here. A new sequence takes an id, a pattern above, a row here and, unless it is ignored, a
// handler in Console386Ex.
constexpr DispatchEntry kDispatch[] = {
    {kCustomSize, Control<&Console386Ex::OnCustomSize>},
    {kSelectGraphicRendition, Control<&Console386Ex::OnSelectGraphicRendition>},
    {kSetMode, Control<&Console386Ex::OnSetMode>},
    {kResetMode, Control<&Console386Ex::OnResetMode>},
    {kEscapedCharacter, Control<&Console386Ex::OnEscapedCharacter>},
    {kProgramFunctionKey, Control<&Console386Ex::OnProgramFunctionKey>},
    {kInsertCharacters, Control<&Console386Ex::OnInsertCharacters>},
    {kClearScreen, Control<&Console386Ex::OnClearScreen>},
    {kFormFeed, Control<&Console386Ex::OnFormFeed>},
    {kTabSet, Control<&Console386Ex::OnTabSet>},
    {kColumnAbsolute, Control<&Console386Ex::OnColumnAbsolute>},
    {kCursorUp, Control<&Console386Ex::OnCursorUp>},
    {kCursorForward, Control<&Console386Ex::OnCursorForward>},
    {kCursorDown, Control<&Console386Ex::OnCursorDown>},
    {kCursorBackward, Control<&Console386Ex::OnCursorBackward>},
    {kRowAbsolute, Control<&Console386Ex::OnRowAbsolute>},
    {kUnused, IgnoreSequence},
    {kCursorNextLine, Control<&Console386Ex::OnCursorNextLine>},
    {kCursorPrecedingLine, Control<&Console386Ex::OnCursorPrecedingLine>},
    {kCursorPosition, Control<&Console386Ex::OnCursorPosition>},
    {kRowColumnPosition, Control<&Console386Ex::OnRowColumnPosition>},
    {kEraseInDisplay, Control<&Console386Ex::OnEraseInDisplay>},
    {kEraseInLine, Control<&Console386Ex::OnEraseInLine>},
    {kInsertLines, Control<&Console386Ex::OnInsertLines>},
    {kDeleteLines, Control<&Console386Ex::OnDeleteLines>},
    {kDeleteCharacters, Control<&Console386Ex::OnDeleteCharacters>},
    {kScrollUp, Control<&Console386Ex::OnScrollUp>},
    {kScrollDown, Control<&Console386Ex::OnScrollDown>},
    {kEraseCharacters, Control<&Console386Ex::OnEraseCharacters>},
    {kBackTab, Control<&Console386Ex::OnBackTab>},
    {kTransmitScreen, Control<&Console386Ex::OnTransmitScreen>},
    {kTabClear, Control<&Console386Ex::OnTabClear>},
    {kNormalForeground, Control<&Console386Ex::OnNormalForeground>},
    {kNormalBackground, Control<&Console386Ex::OnNormalBackground>},
    {kReverseForeground, Control<&Console386Ex::OnReverseForeground>},
    {kReverseBackground, Control<&Console386Ex::OnReverseBackground>},
    {kGraphicForeground, Control<&Console386Ex::OnGraphicForeground>},
    {kGraphicBackground, Control<&Console386Ex::OnGraphicBackground>},
    {kColourIgnored, IgnoreSequence},
    {kTab, Control<&Console386Ex::OnTab>},
    {kGroupSeparator, Control<&Console386Ex::OnGroupSeparator>},
    {kCursorHome, Control<&Console386Ex::OnCursorHome>},
    {kBell, Control<&Console386Ex::OnBell>},
    {kLineFeed, Control<&Console386Ex::OnLineFeed>},
    {kVerticalTab, Control<&Console386Ex::OnVerticalTab>},
    {kCarriageReturn, Control<&Console386Ex::OnCarriageReturn>},
    {kIgnoredU, IgnoreSequence},
};
// kIgnoredU is the highest id and ids count from 0, so 47 rows are needed, kUnused among them. An
// id added after kIgnoredU must take its place in this check. Only the number of rows is compared,
// not their order or whether an id appears twice.
static_assert(std::size(kDispatch) == kIgnoredU + 1);

}  // namespace

// Both spans view constexpr arrays at namespace scope, so they stay valid for as long as the
// descriptor that is filled from them.
std::span<const SequenceTableSource> SequenceTables() { return kTables; }
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

}  // namespace ql::console386
