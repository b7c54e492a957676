// The four sequence tables as readable patterns, and the dispatch table.
// Parameters are single characters (Pc): their value is the character's
// code. Rows whose control functions are not part of the module yet are
// not recognised.
#include "freedom/freedomsequences.h"

#include "freedom/freeex.h"

namespace ql::freedom {
namespace {

// Each row ties a pattern to an identifier, and the identifier needs a row in kDispatch to have a
// handler. Patterns may share one: ESC h and ESC SI both give kShowTerminalStatusLine. Braces list
// alternatives for a single character, so ESC SYN {01} takes "0" or "1", and SetWidth reads which
// it was through Final(). Rows that ignore a sequence still spell out its parameters, four for ESC
// 0x7D, so that those characters are taken with the sequence and not as text. The brace characters
// are written as 0x7B and 0x7D because a plain brace is pattern notation.
constexpr SequencePattern kNormalPatterns[] = {
    {"ESC U", kMonitorOn},
    {"ESC f", kLoadStatusLine},
    {"ESC a o c", kSetHalfDuplexAndApply},
    {"ESC H", kToggleAutoScroll},
    {"ESC 0x60", kTransparentPrintOn},
    {"ESC @", kCopyPrintOn},
    {"ESC A", kCopyPrintOff},
    {"ESC g", kShowUserStatusLine},
    {"ESC h", kShowTerminalStatusLine},
    {"ESC SI", kShowTerminalStatusLine},
    {"ESC BEL Pc", kDrawLineGraphic},
    {"ESC SO", kBlankStatusLine},
    {"ESC ^", kBellOn},
    {"ESC _", kBellOff},
    {"ESC SYN {01}", kSetWidth},
    {"ESC D H", kHalfDuplex},
    {"ESC D F", kFullDuplex},
    {"ESC &", kProtectModeOn},
    {"ESC '", kProtectModeOff},
    {"ESC )", kWriteProtectOn},
    {"ESC (", kWriteProtectOff},
    {"ESC k", kLocalEditOn},
    {"ESC l", kLocalEditOff},
    {"ESC c", kLocalMode},
    {"ESC B", kBlockModeOn},
    {"ESC C", kConversationMode},
    {"ESC $", kGraphicsOn},
    {"ESC %", kGraphicsOff},
    {"ESC q", kInsertModeOn},
    {"ESC r", kInsertModeOff},
    {"ESC N", kPageModeOn},
    {"ESC O", kPageModeOff},
    {"ESC = Pc Pc", kAddressCursor},
    {"BEL", kBell},
    {"ESC G Pc", kSetVideoAttribute},
    {"ESC p Pc", kSetProtectedAttribute},
    {"ESC d", kIgnoreD},
    {"ESC b", kScreenAttributeB},
    {"ESC o", kScreenAttributeO},
    {"ESC n", kScreenAttributeN},
    {"ESC V", kIgnoreV},
    {"ESC #", kLockKeyboard},
    {"ESC 0x22", kUnlockKeyboard},
    {"ESC *", kClearScreen},
    // Recognised and ignored.
    {"DC4", kIgnored},
    {"DC2", kIgnored},
    {"SI", kIgnored},
    {"SO", kIgnored},
    {"ESC {<>98KJwv}", kIgnored},
    {"ESC \\", kIgnored},
    {"ESC ~", kIgnored},
    {"ESC 0xFF", kIgnored},
    {"ESC US", kIgnored},
    {"ESC DC2", kIgnored},
    {"ESC ETX", kIgnored},
    {"ESC SOH", kIgnored},
    {"ESC z Pc", kIgnored},
    {"ESC 0x7D Pc Pc Pc Pc", kIgnored},
    {"ESC 0x7B Pc Pc Pc Pc", kIgnored},
    {"ESC ETB Pc", kIgnored},
    {"ESC DC3 Pc", kIgnored},
    {"ESC DC1 Pc", kIgnored},
    {"ESC DLE Pc", kIgnored},
    {"ESC LF Pc", kIgnored},
    {"ESC ACK Pc", kIgnored},
    {"ESC EOT Pc", kIgnored},
};

// Loading the user line: text goes to the line, and only these controls
// are recognised.
constexpr SequencePattern kUserLinePatterns[] = {
    {"HT Pc", kSetStatusColumn},
    {"ESC G Pc", kIgnoreUserLineAttribute},
    {"CR", kEndStatusLine},
};

// Transparent printing: everything but ESC a is printer data.
constexpr SequencePattern kPrinterPatterns[] = {
    {"ESC a", kTransparentPrintOff},
};

// Space to tilde, shared by all four tables. DEL (0x7F) and the codes from 0x80 up lie outside it.
// Under the printer table such text can still reach WriteText, which shows nothing while printing
// is transparent.
constexpr PrintableTable kPrintable = PrintableRange(0x20, 0x7E);

// The rows carry no name, so their position is all that identifies them: keep the order in step
// with the table constants, such as kNormalTable and kUserLineTable, that are passed to
// SelectSequenceTable. The second table has no patterns at all and only the printable set, so no
// control is recognised under it.
constexpr SequenceTableSource kTables[] = {
    {kNormalPatterns, kPrintable},
    {{}, kPrintable},
    {kUserLinePatterns, kPrintable},
    {kPrinterPatterns, kPrintable},
};

// One list serves all the sequence tables, so the user line and printer controls stand here beside
// the normal ones. Rows are tied to patterns by identifier and not by position: kAddressCursor
// comes earlier here than among the patterns. Control<> accepts handlers with and without a
// ControlParameters argument, as SetWidth and BlankStatusLine show. Several identifiers may lead
// to one handler: kIgnored, kIgnoreD, kIgnoreV and kIgnoreUserLineAttribute all end in Ignore. A
// new identifier needs a row here as well as its pattern.
constexpr DispatchEntry kDispatch[] = {
    {kMonitorOn, Control<&FreeEx::MonitorOn>},
    {kLoadStatusLine, Control<&FreeEx::LoadStatusLine>},
    {kSetHalfDuplexAndApply, Control<&FreeEx::SetHalfDuplexAndApply>},
    {kToggleAutoScroll, Control<&FreeEx::ToggleAutoScroll>},
    {kTransparentPrintOn, Control<&FreeEx::TransparentPrintOn>},
    {kCopyPrintOn, Control<&FreeEx::CopyPrintOn>},
    {kCopyPrintOff, Control<&FreeEx::CopyPrintOff>},
    {kShowUserStatusLine, Control<&FreeEx::ShowUserStatusLine>},
    {kShowTerminalStatusLine, Control<&FreeEx::ShowTerminalStatusLine>},
    {kDrawLineGraphic, Control<&FreeEx::DrawLineGraphic>},
    {kBlankStatusLine, Control<&FreeEx::BlankStatusLine>},
    {kBellOn, Control<&FreeEx::BellOn>},
    {kBellOff, Control<&FreeEx::BellOff>},
    {kSetWidth, Control<&FreeEx::SetWidth>},
    {kHalfDuplex, Control<&FreeEx::HalfDuplex>},
    {kFullDuplex, Control<&FreeEx::FullDuplex>},
    {kProtectModeOn, Control<&FreeEx::ProtectModeOn>},
    {kProtectModeOff, Control<&FreeEx::ProtectModeOff>},
    {kAddressCursor, Control<&FreeEx::AddressCursor>},
    {kWriteProtectOn, Control<&FreeEx::WriteProtectOn>},
    {kWriteProtectOff, Control<&FreeEx::WriteProtectOff>},
    {kLocalEditOn, Control<&FreeEx::LocalEditOn>},
    {kLocalEditOff, Control<&FreeEx::LocalEditOff>},
    {kLocalMode, Control<&FreeEx::LocalMode>},
    {kBlockModeOn, Control<&FreeEx::BlockModeOn>},
    {kConversationMode, Control<&FreeEx::ConversationMode>},
    {kGraphicsOn, Control<&FreeEx::GraphicsOn>},
    {kGraphicsOff, Control<&FreeEx::GraphicsOff>},
    {kInsertModeOn, Control<&FreeEx::InsertModeOn>},
    {kInsertModeOff, Control<&FreeEx::InsertModeOff>},
    {kPageModeOn, Control<&FreeEx::PageModeOn>},
    {kPageModeOff, Control<&FreeEx::PageModeOff>},
    {kBell, Control<&FreeEx::Bell>},
    {kSetVideoAttribute, Control<&FreeEx::SetVideoAttribute>},
    {kSetProtectedAttribute, Control<&FreeEx::SetProtectedAttribute>},
    {kIgnoreD, Control<&FreeEx::Ignore>},
    {kScreenAttributeB, Control<&FreeEx::ScreenAttributeB>},
    {kScreenAttributeO, Control<&FreeEx::ScreenAttributeO>},
    {kScreenAttributeN, Control<&FreeEx::ScreenAttributeN>},
    {kIgnoreV, Control<&FreeEx::Ignore>},
    {kLockKeyboard, Control<&FreeEx::LockKeyboard>},
    {kUnlockKeyboard, Control<&FreeEx::UnlockKeyboard>},
    {kClearScreen, Control<&FreeEx::ClearScreenControl>},
    {kIgnored, Control<&FreeEx::Ignore>},
    {kIgnoreUserLineAttribute, Control<&FreeEx::Ignore>},
    {kSetStatusColumn, Control<&FreeEx::SetStatusColumn>},
    {kEndStatusLine, Control<&FreeEx::EndStatusLine>},
    {kTransparentPrintOff, Control<&FreeEx::TransparentPrintOff>},
};

}  // namespace

// Both functions return views of constant arrays with static lifetime, so nothing is copied and
// the spans stay valid. Their lengths come from the arrays, and an added row needs no count
// changed.
std::span<const SequenceTableSource> SequenceTables() { return kTables; }
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

}  // namespace ql::freedom
