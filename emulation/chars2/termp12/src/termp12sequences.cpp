// The nine sequence tables as readable patterns, and the dispatch table.
// Numbers (Pm) may be left out where the character after them is one the
// table lists at that place (the descriptor allows empty numbers), and the
// characters a table lists by themselves after ESC [ and ESC [ < are tried
// before the number: in MCDP mode ESC [ Z is not the back tab that
// ESC [ 1 Z is. The host's modes use the seven-bit ESC [ (the MCDP and
// MF40 tables show 0x80-0x9F as attributes); the printer controller ends
// on either form. Characters the pattern syntax reads otherwise (", *, {,
// |, `) are written by their codes.
#include "termp12/termp12sequences.h"

#include "termp12/termp12ex.h"

namespace ql::termp12 {
namespace {

// The controls of the MCDP and ANSI tables.
#define P12_COMMON_CONTROLS                                                                                  \
  {"ESC @", kHandshake}, {"ESC [ < Pm Pc", kPrivateMode}, {"ESC ?", kEnterMf40}, {"BEL", kBell},          \
      {"CR", kCarriageReturn}, {"FF", kFormFeed}, {"LF", kLineFeed}, {"ESC [ Pm b", kRepeat},              \
      {"ESC [ Pm G", kColumnAbsolute}, {"ESC [ Pm 0x60", kColumnAbsolute}, {"ESC [ Pm E", kNextLines},     \
      {"ESC [ Pm F", kPreviousLines}, {"BS", kCursorBack}, {"ESC [ Pm D", kCursorBack},                    \
      {"ESC [ Pm j", kCursorBack}, {"ESC BS B O X Pc Pc Pc Pc Pc", kDrawBox},                              \
      {"ESC [ Pm B", kCursorDownLines}, {"ESC [ Pm e", kCursorDownLines}, {"ESC [ Pm C", kCursorForward}, \
      {"ESC [ Pm A", kCursorUpLines}, {"ESC [ Pm k", kCursorUpLines}, {"ESC [ Pm H", kCursorPosition},     \
      {"ESC [ Pm f", kCursorPosition}, {"ESC [ Pm d", kRowAbsolute}, {"HT", kTab}, {"ESC [ Pm I", kTab},   \
      {"ESC [ Pm W", kTabControl}, {"ESC H", kSetTab}, {"ESC [ Pm SP N", kTabList},                        \
      {"ESC [ Pm g", kClearTab}, {"ESC {()0x2A+} SP @", kDesignate}, {"ESC {()0x2A+} {0<BA}", kDesignate}, \
      {"ESC {()0x2A+} % % {ABCD}", kDesignate}, {"SI", kShiftIn}, {"SO", kShiftOut}, {"ESC ~", kGrG1},     \
      {"ESC n", kGlG2}, {"ESC }", kGrG2}, {"ESC o", kGlG3}, {"ESC 0x7C", kGrG3}, {"ESC N", kSingleShiftG2}, \
      {"ESC O", kSingleShiftG3}, {"ESC [ % 0x7C", kLineSize}, {"ESC [ Pm % 0x7C", kLineSize},              \
      {"ESC [ % 0x7B", kAttributeOff}, {"ESC [ Pm % 0x7B", kHostAttribute}, {"ESC [ Pm m", kRendition},    \
      {"ESC [ Pm P", kDeleteCells}, {"ESC [ Pm M", kDeleteLines}, {"ESC [ Pm X", kEraseCells},             \
      {"ESC [ Pm K", kEraseLine}, {"ESC [ Pm J", kEraseDisplay}, {"ESC [ Pm N", kEraseField},              \
      {"ESC [ Pm @", kInsertCells}, {"ESC [ Pm L", kInsertLines}, {"ESC [ % w", kDefineFormat},            \
      {"ESC [ Pm % w", kDefineFormat}, {"ESC % x", kApplyFormat}, {"ESC [ Pm % x", kApplyFormat},          \
      {"ESC [ % v", kScrollRegion}, {"ESC [ Pm % v", kScrollRegion}, {"ESC [ % }", kStatusLine},           \
      {"ESC [ Pm % }", kStatusLine}, {"ESC P Pm % p ST", kResetKeys}, {"ESC P Pm % p Pc", kDefineKey},     \
      {"ESC [ Pm l", kResetModes}, {"ESC [ Pm h", kSetModes}, {"ESC [ i", kPrint}, {"ESC [ Pm i", kPrint}, \
      {"ESC [ < i", kPrivatePrint}, {"ESC [ < Pm i", kPrivatePrint}, {"ESC [ c", kIdentify},               \
      {"ESC [ Pm c", kIdentify}, {"ESC [ < c", kIdentify}, {"ESC [ < Pm c", kIdentify},                    \
      {"ESC [ & p", kSoftReset}, {"ESC c", kHardReset}, {"ESC [ Pm n", kDeviceStatus},                     \
      {"ESC [ < n", kStatusReport}, {"ESC [ < Pm n", kStatusReport}, {"ESC [ ? 3 {hl}", kColumnMode},      \
      {"ESC [ % z", kIgnored1}, {"ESC [ % y", kIgnored1}, {"ESC [ Pm {STpVU}", kIgnored2},                 \
      {"ESC [ Pm SP {RPQ}", kIgnored2}, {"ESC SP {FG}", kIgnored3}, {"ESC P Pm % q Pt ST", kIgnored4}

// Maps what the host sends to the methods of TermP12Ex. Each table pairs patterns with control
// ids, and kDispatch pairs the ids with functions, so several patterns or tables can lead to one
// method. Three tables serve the main modes, MCDP, ANSI and MF40; the others serve passing states
// such as printing, the handshake or key loading, where the same characters mean something else.
// The functions that act go through WhenStarted, which drops a control if the session has not
// started, while IgnoreSequence takes the sequences that are recognised without effect.
constexpr SequencePattern kMcdpPatterns[] = {
    P12_COMMON_CONTROLS,
    {"0xE7", kMcdpIgnored},
    {"0xC2", kMcdpIgnored},
    {"GS", kMcdpIgnored},
    {"SOH", kMcdpHome},
    {"DLE Pc", kMcdpColumn},
    {"VT Pc", kMcdpRow},
    {"NAK", kMcdpLeft},
    {"SUB", kMcdpUp},
    {"ACK", kMcdpRight},
    {"0xE2", kMcdpCursorOn},
    {"0xE4", kMcdpCursorOff},
    {"ESC J", kMcdpErasePage},
    {"ESC K", kMcdpEraseLine},
    {"ESC [ = Pm h", kMcdpIgnored2},
    {"ESC [ = Pm l", kMcdpIgnored3},
    {"DC2", kMcdpAnswer},
    {"ETX Pc", kMcdpAttribute},
    {"0xE3", kMcdpStatusStart},
    {"0xE5", kMcdpStatusEnd},
    {"ESC [ Z", kMcdpIgnored4},
    {"ESC [ Pm Z", kBackTab},
    {"SYN", kMcdpPrint},
    {"ESC R", kMcdpPrint},
    {"ESC D", kMcdpIgnored5},
};

// Shares the common controls with the MCDP table but reads several others differently. VT stands
// alone as an index, where MCDP expects a row after it; ESC D is an index and not ignored; ESC R
// is a single shift and not a print command. Codes such as 0x84 and 0x8D are controls here,
// whereas WriteText takes 0x80-0x9F as attributes in the other modes. VT, 0x84 and ESC D share one
// id, while 0x8D and ESC M have two ids that meet at the same method.
constexpr SequencePattern kAnsiPatterns[] = {
    P12_COMMON_CONTROLS,
    {"ESC E", kAnsiNextRow},
    {"0x8D", kAnsiReverseIndex},
    {"ESC M", kAnsiReverseIndex2},
    {"VT", kAnsiIndex},
    {"0x84", kAnsiIndex},
    {"ESC D", kAnsiIndex},
    {"0x85", kAnsiNextLine},
    {"0x92", kAnsiShiftG1},
    {"ESC R", kAnsiShiftG1b},
    {"0x8E", kAnsiShiftG2},
    {"0x8F", kAnsiShiftG3},
    {"0x88", kAnsiTabSet},
    {"ESC [ Pm Z", kBackTab},
};

#undef P12_COMMON_CONTROLS

// Leaves out the common controls because its short sequences clash with them: ESC ( is complete
// here and turns dim off, but in the other modes it waits for a character set; ESC N and ESC O
// switch blinking and are no single shifts; ESC P prints the screen and opens no longer string. A
// control added to the common list therefore does not reach this mode and needs its own entry
// here. The mode is entered by ESC ? from either of the other tables and left by ESC X. The ESC F
// entries share a prefix, so ESC F alone must not become a control.
constexpr SequencePattern kMf40Patterns[] = {
    {"ESC @", kHandshake},
    {"ESC [ < Pm Pc", kPrivateMode},
    {"BEL", kMf40Bell},
    {"ESC 5", kMf40Bell},
    {"BS", kMf40Back},
    {"LF", kMf40LineFeed},
    {"ESC 0x2A", kMf40LineFeed},
    {"DLE Pc", kMf40Column},
    {"VT Pc", kMf40Row},
    {"FF", kMf40Clear},
    {"CR", kMf40Return},
    {"0xE3", kMf40StatusStart},
    {"ESC &", kMf40ProtectOn},
    {"ESC '", kMf40WriteProtected},
    {"ESC (", kMf40DimOff},
    {"ESC )", kMf40DimOn},
    {"ESC O", kMf40BlinkOff},
    {"ESC N", kMf40BlinkOn},
    {"ESC 1", kMf40ReverseOff},
    {"ESC 2", kMf40ReverseOn},
    {"ESC 0x7B", kMf40CursorOff},
    {"ESC }", kMf40CursorOn},
    {"ESC +", kMf40ClearAll},
    {"ESC ,", kMf40ErasePageAll},
    {"ESC -", kMf40EraseLineAll},
    {"ESC k", kMf40ErasePage},
    {"ESC Y", kMf40ErasePage},
    {"ESC T", kMf40EraseLine},
    {"ESC p", kMf40EraseField},
    {"ESC Z", kMf40Home},
    {"ESC X", kMf40Leave},
    {"ESC <", kMf40Left},
    {"ESC >", kMf40Right},
    {"ESC F W", kMf40KeyLoad},
    {"ESC F C", kMf40Print},
    {"ESC F A", kMf40Print},
    {"ESC P", kMf40PrintScreen},
    {"0xE7 Pc Pc Pc Pc", kMf40Ignored},
    {"ESC ;", kMf40Ignored},
    {"ESC F ; Pc", kMf40Ignored},
};

// The printer controller prints all else.
constexpr SequencePattern kPrinterPatterns[] = {
    {"CSI 4 i", kPrinterEnd},
    {"CSI < 4 i", kPrinterEnd},
};

// In force during the handshake that ESC @ starts from any of the three main tables; the same ESC
// @ here starts it afresh and EOT ends it. The two ETX forms have separate ids but go to one
// method, which therefore has to cope with an answer that has DLE before its character and one
// that has not.
constexpr SequencePattern kHandshakePatterns[] = {
    {"EOT", kHandshakeEnd},
    {"ESC @", kHandshakeRestart},
    {"ETX DLE Pc", kHandshakeAnswer},
    {"ETX Pc", kHandshakeAnswer2},
};

// While the MF40 status line is being filled only LF has a function, to end it; here it does not
// move the cursor down as in the MF40 table. The ESC sequences of that mode have no entry, so they
// do not act until the line is ended.
constexpr SequencePattern kMf40StatusPatterns[] = {
    {"LF", kMf40StatusEnd},
};

// Ends the printing begun by ESC F A or ESC F C in the MF40 table. Both endings reach
// OnPrinterEnd, the method that also ends the printer controller mode, so a change there affects
// both.
constexpr SequencePattern kMf40PrintPatterns[] = {
    {"ESC F B", kMf40PrintEnd},
    {"EOT", kMf40PrintEnd},
};

// Here ordinary characters are controls too: the single Pc sends them to OnKeyLoadCharacter, so
// the text of a key does not appear on the screen through WriteText. Four characters steer the
// loading and need entries of their own: ACK and ETX go to the next step, SOH goes back and EOT
// ends. A further steering character would have to be listed beside them, or it would be taken as
// part of the text.
constexpr SequencePattern kKeyLoadPatterns[] = {
    {"ACK", kKeyLoadNext},
    {"ETX", kKeyLoadNext},
    {"SOH", kKeyLoadPrevious},
    {"EOT", kKeyLoadEnd},
    {"Pc", kKeyLoadCharacter},
};

// Two of these characters change their meaning against the MCDP table or the mode around it: NAK,
// which moves the cursor left there, is ignored here, and ESC T and ETB both end the printing. ENQ
// is answered by a method of its own and does not end it.
constexpr SequencePattern kMcdpPrintPatterns[] = {
    {"ESC T", kMcdpPrintEnd},
    {"ETB", kMcdpPrintEnd},
    {"ENQ", kMcdpPrintNak},
    {"NAK", kMcdpPrintIgnored},
};

// 32-126 in every table; Start widens them.
constexpr PrintableTable kPrintable = PrintableRange(0x20, 0x7E);

// The place in this list is the number of the table, the one that constants such as kMcdpTable
// stand for when ReloadDisplaySets changes the printable range of a single table. A new table must
// therefore be placed to match its constant. All start with the same printable range; what differs
// later is set for each table at run time.
constexpr SequenceTableSource kTables[] = {
    {kMcdpPatterns, kPrintable},       {kAnsiPatterns, kPrintable},      {kMf40Patterns, kPrintable},
    {kPrinterPatterns, kPrintable},    {kHandshakePatterns, kPrintable}, {kMf40StatusPatterns, kPrintable},
    {kMf40PrintPatterns, kPrintable},  {kKeyLoadPatterns, kPrintable},   {kMcdpPrintPatterns, kPrintable},
};
// Compares the number of tables only. Two tables in the wrong order would still compile, so the
// order has to be checked by hand against the constants.
static_assert(std::size(kTables) == kTableCount);

using X = TermP12Ex;

// A session whose start could not get its cell flags takes no controls.
template <auto Member>
void WhenStarted(EmulWrapperBase& emulation, const ControlParameters& parameters) {
  // The cast is not checked at run time, so these functions may be used only with an emulation
  // that really is a TermP12Ex. Before the start succeeds the control is taken and has no effect,
  // just as WriteText returns early for text in that state.
  if (static_cast<const TermP12Ex&>(emulation).Started()) Control<Member>(emulation, parameters);
}
// Turns a method into a plain function of the type the dispatch table holds. The method is a
// template argument, so it is fixed at compile time and the table needs no object; two ids that
// name the same method get the same function.
template <auto Member>
inline constexpr ControlFunction Guarded = &WhenStarted<Member>;

// Gives each id its function. Different ids may share a method where the modes agree on the
// effect: kBell and kMf40Bell both ring through OnBell, and kSetTab and kAnsiTabSet both use
// OnSetTab. Ids for ignored sequences need a row as well, with IgnoreSequence, which needs no
// guard because it reaches no method of the emulation. To add a control, give it an id, a pattern
// in each table of the modes that know it, and a row here.
constexpr DispatchEntry kDispatch[] = {
    {kHandshake, Guarded<&X::OnHandshake>},
    {kPrivateMode, Guarded<&X::OnPrivateMode>},
    {kAnsiNextRow, Guarded<&X::OnAnsiNextRow>},
    {kAnsiReverseIndex, Guarded<&X::OnReverseIndex>},
    {kAnsiIndex, Guarded<&X::OnIndex>},
    {kAnsiNextLine, Guarded<&X::OnAnsiNextLine>},
    {kAnsiReverseIndex2, Guarded<&X::OnReverseIndex>},
    {kAnsiShiftG1, Guarded<&X::OnSingleShiftG1>},
    {kAnsiShiftG2, Guarded<&X::OnSingleShiftG2>},
    {kAnsiShiftG3, Guarded<&X::OnSingleShiftG3>},
    {kAnsiTabSet, Guarded<&X::OnSetTab>},
    {kAnsiShiftG1b, Guarded<&X::OnSingleShiftG1>},
    {kEnterMf40, Guarded<&X::OnEnterMf40>},
    {kBell, Guarded<&X::OnBell>},
    {kCarriageReturn, Guarded<&X::OnCarriageReturn>},
    {kFormFeed, Guarded<&X::OnFormFeed>},
    {kLineFeed, Guarded<&X::OnLineFeed>},
    {kRepeat, Guarded<&X::OnRepeat>},
    {kColumnAbsolute, Guarded<&X::OnColumnAbsolute>},
    {kNextLines, Guarded<&X::OnNextLines>},
    {kPreviousLines, Guarded<&X::OnPreviousLines>},
    {kCursorBack, Guarded<&X::OnCursorBack>},
    {kDrawBox, Guarded<&X::OnDrawBox>},
    {kCursorDownLines, Guarded<&X::OnCursorDownLines>},
    {kCursorForward, Guarded<&X::OnCursorForward>},
    {kCursorUpLines, Guarded<&X::OnCursorUpLines>},
    {kCursorPosition, Guarded<&X::OnCursorPosition>},
    {kRowAbsolute, Guarded<&X::OnRowAbsolute>},
    {kBackTab, Guarded<&X::OnBackTab>},
    {kTab, Guarded<&X::OnTab>},
    {kTabControl, Guarded<&X::OnTabControl>},
    {kSetTab, Guarded<&X::OnSetTab>},
    {kTabList, Guarded<&X::OnTabList>},
    {kClearTab, Guarded<&X::OnClearTab>},
    {kDesignate, Guarded<&X::OnDesignate>},
    {kShiftIn, Guarded<&X::OnShiftIn>},
    {kShiftOut, Guarded<&X::OnShiftOut>},
    {kGrG1, Guarded<&X::OnGrG1>},
    {kGlG2, Guarded<&X::OnGlG2>},
    {kGrG2, Guarded<&X::OnGrG2>},
    {kGlG3, Guarded<&X::OnGlG3>},
    {kGrG3, Guarded<&X::OnGrG3>},
    {kSingleShiftG2, Guarded<&X::OnSingleShiftG2>},
    {kSingleShiftG3, Guarded<&X::OnSingleShiftG3>},
    {kLineSize, Guarded<&X::OnLineSize>},
    {kAttributeOff, Guarded<&X::OnAttributeOff>},
    {kHostAttribute, Guarded<&X::OnHostAttribute>},
    {kRendition, Guarded<&X::OnRendition>},
    {kDeleteCells, Guarded<&X::OnDeleteCells>},
    {kDeleteLines, Guarded<&X::OnDeleteLines>},
    {kEraseCells, Guarded<&X::OnEraseCells>},
    {kEraseLine, Guarded<&X::OnEraseLine>},
    {kEraseDisplay, Guarded<&X::OnEraseDisplay>},
    {kEraseField, Guarded<&X::OnEraseField>},
    {kInsertCells, Guarded<&X::OnInsertCells>},
    {kInsertLines, Guarded<&X::OnInsertLines>},
    {kDefineFormat, Guarded<&X::OnDefineFormat>},
    {kApplyFormat, Guarded<&X::OnApplyFormat>},
    {kScrollRegion, Guarded<&X::OnScrollRegion>},
    {kStatusLine, Guarded<&X::OnStatusLine>},
    {kDefineKey, Guarded<&X::OnDefineKey>},
    {kResetKeys, Guarded<&X::OnResetKeys>},
    {kResetModes, Guarded<&X::OnResetModes>},
    {kSetModes, Guarded<&X::OnSetModes>},
    {kPrint, Guarded<&X::OnPrint>},
    {kPrivatePrint, Guarded<&X::OnPrivatePrint>},
    {kIdentify, Guarded<&X::OnIdentify>},
    {kSoftReset, Guarded<&X::OnSoftReset>},
    {kHardReset, Guarded<&X::OnHardReset>},
    {kDeviceStatus, Guarded<&X::OnDeviceStatus>},
    {kStatusReport, Guarded<&X::OnStatusReport>},
    {kColumnMode, Guarded<&X::OnColumnMode>},
    {kIgnored1, IgnoreSequence},
    {kIgnored2, IgnoreSequence},
    {kIgnored3, IgnoreSequence},
    {kIgnored4, IgnoreSequence},
    {kMcdpIgnored, IgnoreSequence},
    {kMcdpHome, Guarded<&X::OnHome>},
    {kMcdpColumn, Guarded<&X::OnColumnCode>},
    {kMcdpRow, Guarded<&X::OnRowCode>},
    {kMcdpLeft, Guarded<&X::OnMcdpLeft>},
    {kMcdpUp, Guarded<&X::OnMcdpUp>},
    {kMcdpRight, Guarded<&X::OnMcdpRight>},
    {kMcdpCursorOn, Guarded<&X::OnCursorOn>},
    {kMcdpCursorOff, Guarded<&X::OnCursorOff>},
    {kMcdpErasePage, Guarded<&X::OnMcdpErasePage>},
    {kMcdpEraseLine, Guarded<&X::OnMcdpEraseLine>},
    {kMcdpIgnored2, IgnoreSequence},
    {kMcdpIgnored3, IgnoreSequence},
    {kMcdpAnswer, Guarded<&X::OnMcdpAnswer>},
    {kMcdpAttribute, Guarded<&X::OnMcdpAttribute>},
    {kMcdpStatusStart, Guarded<&X::OnMcdpStatusStart>},
    {kMcdpStatusEnd, Guarded<&X::OnStatusEnd>},
    {kMcdpIgnored4, IgnoreSequence},
    {kMcdpPrint, Guarded<&X::OnMcdpPrint>},
    {kMcdpIgnored5, IgnoreSequence},
    {kMf40Bell, Guarded<&X::OnBell>},
    {kMf40Back, Guarded<&X::OnMf40Back>},
    {kMf40LineFeed, Guarded<&X::OnMf40LineFeed>},
    {kMf40Column, Guarded<&X::OnColumnCode>},
    {kMf40Row, Guarded<&X::OnRowCode>},
    {kMf40Clear, Guarded<&X::OnMf40Clear>},
    {kMf40Return, Guarded<&X::OnMf40Return>},
    {kMf40StatusStart, Guarded<&X::OnMf40StatusStart>},
    {kMf40ProtectOn, Guarded<&X::OnMf40ProtectOn>},
    {kMf40WriteProtected, Guarded<&X::OnMf40WriteProtected>},
    {kMf40DimOff, Guarded<&X::OnMf40DimOff>},
    {kMf40DimOn, Guarded<&X::OnMf40DimOn>},
    {kMf40BlinkOff, Guarded<&X::OnMf40BlinkOff>},
    {kMf40BlinkOn, Guarded<&X::OnMf40BlinkOn>},
    {kMf40ReverseOff, Guarded<&X::OnMf40ReverseOff>},
    {kMf40ReverseOn, Guarded<&X::OnMf40ReverseOn>},
    {kMf40CursorOff, Guarded<&X::OnCursorOff>},
    {kMf40CursorOn, Guarded<&X::OnCursorOn>},
    {kMf40ClearAll, Guarded<&X::OnMf40ClearAll>},
    {kMf40ErasePageAll, Guarded<&X::OnMf40ErasePageAll>},
    {kMf40EraseLineAll, Guarded<&X::OnMf40EraseLineAll>},
    {kMf40ErasePage, Guarded<&X::OnMf40ErasePage>},
    {kMf40EraseLine, Guarded<&X::OnMf40EraseLine>},
    {kMf40EraseField, Guarded<&X::OnMf40EraseField>},
    {kMf40Home, Guarded<&X::OnMf40Home>},
    {kMf40Leave, Guarded<&X::OnMf40Leave>},
    {kMf40Left, Guarded<&X::OnMf40Left>},
    {kMf40Right, Guarded<&X::OnMf40Right>},
    {kMf40KeyLoad, Guarded<&X::OnKeyLoadStart>},
    {kMf40Print, Guarded<&X::OnMf40Print>},
    {kMf40PrintScreen, Guarded<&X::OnMf40PrintScreen>},
    {kMf40Ignored, IgnoreSequence},
    {kPrinterEnd, Guarded<&X::OnPrinterEnd>},
    {kMf40PrintEnd, Guarded<&X::OnPrinterEnd>},
    {kMcdpPrintEnd, Guarded<&X::OnMcdpPrintEnd>},
    {kMcdpPrintNak, Guarded<&X::OnMcdpPrintNak>},
    {kMcdpPrintIgnored, IgnoreSequence},
    {kHandshakeEnd, Guarded<&X::OnHandshakeEnd>},
    {kHandshakeRestart, Guarded<&X::OnHandshakeRestart>},
    {kHandshakeAnswer, Guarded<&X::OnHandshakeAnswer>},
    {kHandshakeAnswer2, Guarded<&X::OnHandshakeAnswer>},
    {kMf40StatusEnd, Guarded<&X::OnMf40StatusEnd>},
    {kKeyLoadNext, Guarded<&X::OnKeyLoadNext>},
    {kKeyLoadPrevious, Guarded<&X::OnKeyLoadPrevious>},
    {kKeyLoadEnd, Guarded<&X::OnKeyLoadEnd>},
    {kKeyLoadCharacter, Guarded<&X::OnKeyLoadCharacter>},
};
// Checks that there are as many rows as ids and that kKeyLoadCharacter is still the last id. An id
// added without a row stops the build, and so does one added after the last without changing this
// line. A row entered twice in place of another keeps the count the same, so each id must be seen
// to appear once.
static_assert(std::size(kDispatch) == kDispatchCount && kKeyLoadCharacter + 1 == kDispatchCount);

}  // namespace

// The span points at the constant array above, which lives as long as the program, so callers may
// keep it; its index is the table number.
std::span<const SequenceTableSource> SequenceTables() { return kTables; }
// Also a view of constant data that stays valid; each row carries its id with the function.
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

}  // namespace ql::termp12
