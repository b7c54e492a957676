// The start of the display emulation (its display vocabulary, the kernel's
// display settings, the work buffers), its stop, the type-ahead queue, the
// terminal-type name and the field-flag text of the trace.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "api/displaymessages.h"
#include "api/kernelmessages.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "term3270/em3270.h"
#include "term3270/term3270charmaps.h"

namespace ql::ibm3270 {

namespace {

// The colour number leads each record. The numbers are out of order and lack 5 and 7, so a
// record's place in the table is not its colour.
constexpr DisplayEntryNameRecord kColours[] = {
    {0, 0, u"Black"},  {9, 0, u"Blue"},    {4, 0, u"Red"},     {12, 0, u"Pink"},       {10, 0, u"Green"},
    {11, 0, u"Turquoise"}, {6, 0, u"Yellow"}, {1, 0, u"Deep Blue"}, {14, 0, u"Orange"}, {13, 0, u"Purple"},
    {2, 0, u"Pale Green"}, {3, 0, u"Pale Turquoise"}, {8, 0, u"Grey"}, {15, 0, u"White"},
};
// The flags here combine to kFeatureBits: 0x40, 0x20, 0x4, 0x80, 0x10, 0x2 and 0x1 make 0xF7, with
// 0x8 left out. A feature added here needs its bit there as well.
constexpr DisplayExtraAttributeRecord kFeatures[] = {
    {0, u"Unpr", u"Unprotected"}, {0x40, u"Prot", u"Protected"},  {0x20, u"Num", u"Numeric"},
    {0x4, u"HiLt", u"Highlight"}, {0x80, u"Invis", u"Invisible"}, {0x10, u"Rev", u"Reverse"},
    {0x2, u"Undersc", u"Underscore"}, {0x1, u"Blink", u"Blink"},
};
// The flag bits the features name.
constexpr int32_t kFeatureBits = 0xF7;

const DisplayPropertiesRecord kDisplayProperties{
    .valueA = 1,
    .valueB = kFeatureBits,
    .colourTable = kColours,
    .colourCount = static_cast<int32_t>(std::size(kColours)),
    .featureTable = kFeatures,
    .featureCount = static_cast<int32_t>(std::size(kFeatures)),
    .defaultAttribute = {0, 0, 7},
};

// The key mnemonics the terminal window looks key strings up in: text,
// flag and emulation key (0 for a mnemonic without a key).
constexpr KeyNameEntry kKeyMnemonics[] = {
    {u"@E", 1, 2},    {u"@<", 0, 3},    {u"@T", 0, 4},    {u"@B", 0, 5},    {u"@V", 0, 7},    {u"@U", 0, 6},
    {u"@L", 0, 8},    {u"@Z", 0, 9},    {u"@1", 1, 10},   {u"@2", 1, 11},   {u"@3", 1, 12},   {u"@4", 1, 13},
    {u"@5", 1, 14},   {u"@6", 1, 15},   {u"@7", 1, 16},   {u"@8", 1, 17},   {u"@9", 1, 18},   {u"@a", 1, 19},
    {u"@b", 1, 20},   {u"@c", 1, 21},   {u"@d", 1, 22},   {u"@e", 1, 23},   {u"@f", 1, 24},   {u"@g", 1, 25},
    {u"@h", 1, 26},   {u"@i", 1, 27},   {u"@j", 1, 28},   {u"@k", 1, 29},   {u"@l", 1, 30},   {u"@m", 1, 31},
    {u"@n", 1, 32},   {u"@o", 1, 33},   {u"@x", 1, 34},   {u"@y", 1, 35},   {u"@z", 1, 36},   {u"@+", 1, 0},
    {u"@%", 1, 0},    {u"@&", 1, 0},    {u"@'", 1, 0},    {u"@(", 1, 0},    {u"@)", 1, 0},    {u"@*", 1, 0},
    {u"@A@I", 0, 37}, {u"@D", 0, 38},   {u"@F", 0, 40},   {u"@A@F", 0, 41}, {u"@S@x", 0, 42}, {u"@S@y", 0, 43},
    {u"@A@C", 0, 45}, {u"@A@H", 1, 46}, {u"@C", 1, 49},   {u"@R", 0, 51},   {u"@0", 0, 52},   {u"@u", 0, 61},
    {u"@v", 0, 62},   {u"@A@Q", 1, 63}, {u"@A@T", 0, 151}, {u"@A@J", 1, 64}, {u"@N", 0, 1},   {u"@$", 0, 0},
    {u"@A@Y", 0, 0},  {u"@q", 0, 0},    {u"@A@-", 0, 0},  {u"@A@+", 0, 0},  {u"@H", 1, 0},   {u"@A@X", 0, 0},
    {u"@I", 0, 0},    {u"@P", 0, 0},    {u"@A@t", 0, 0},  {u"@A@<", 0, 0},  {nullptr, 0xFFFFFFFF, 0},
};
// This counts 70 mnemonics and the closing entry with the null text, so an entry lost or added by
// mistake stops the build.
static_assert(std::size(kKeyMnemonics) == 71);

// The field kinds the terminal window marks (top four bits).
constexpr int32_t kFieldKinds[] = {0, 0x10000000, -1};

struct FieldFlagName {
  uint32_t flag;
  const char* name;
};
// FieldFlagsText prints names in the order of this table, which is not the numeric order of the
// flags.
constexpr FieldFlagName kFieldFlagNames[] = {
    {0x1, "X_PROTECTED"},
    {0x2, "X_NUMERIC"},
    {0x4, "X_HIGHLIGHT"},
    {0x8, "X_INVISIBLE"},
    {0x10, "X_MDT"},
    {0x40000, "X_DISP_SEL_DETECT"},
    {0x20, "XAT_TRANSPARENCY"},
    {0x40, "XAT_BACKGROUND_COLOR"},
    {0x80, "XAT_CHARACTER_SET"},
    {0x100, "XAT_FOREGROUND_COLOR"},
    {0x200, "XAT_EXTENDED_HIGHLIGHT"},
    {0x400, "XAT_INPUT_CONTROL"},
    {0x3E0, "XAT_ALL"},
    {0x400, "XAT_OUTLINING"},
    {0x800, "XAT_ATTR1"},
    {0x1000, "XAT_VALIDATION"},
    {0x2000, "XAT_FIELD"},
    {0x4000, "X0_DISP_SEL_DETECT"},
    {0x8000, "X0_NORMAL"},
    {0x10000, "X0_HIGHLIGHT"},
    {0x20000, "X0_INVISIBLE"},
    {0x80000000, "X_CHAR_ATTRS_DEFND"},
};

}  // namespace

Em3270Ex::Em3270Ex(EmulSession& session)
    : Em3270(session),
      standard_(u"Standard character set", StandardCharacterSet(), 0),
      graphics_(u"Graphics character set", GraphicsCharacterSet(), 0),
      asciiToEbcdic_(u"ASCII to EBCDIC", AsciiToEbcdic(), 0),
      ebcdicToAscii_(u"EBCDIC to ASCII", EbcdicToAscii(), 0),
      mapPointers_{&standard_, &graphics_, &asciiToEbcdic_, &ebcdicToAscii_} {}

Em3270Ex::~Em3270Ex() = default;

// Describes the display to the kernel first, then gets the work buffers, and applies the settings
// last, and only if there is no partition yet.
void Em3270Ex::Start() {
  Screen().SetDisplayProperties(kDisplayProperties);
  // The tables go to the kernel as bare addresses. They are constants at namespace scope, so the
  // addresses stay valid after the call.
  Session().KernelMessage(kDispMsgKeyNameTable, 0, reinterpret_cast<LPARAM>(kKeyMnemonics));
  Session().KernelMessage(kDispMsgUpdateNotifyMode, 0, 0);
  Session().KernelMessage(kKernelMsgFieldKinds, 0, reinterpret_cast<LPARAM>(kFieldKinds));
  FieldOptionsRecord options{};
  options.size = sizeof options;
  // The options are read with 0, changed in one field and written back with 1, so the others keep
  // the values the kernel gave. If the read does not return 0, nothing is written.
  if (Session().KernelMessage(kDispMsgFieldOptions, 0, reinterpret_cast<LPARAM>(&options)) == 0) {
    options.hasAttrCell = 1;
    Session().KernelMessage(kDispMsgFieldOptions, 1, reinterpret_cast<LPARAM>(&options));
  }
  if (AllocateDisplayBuffers()) {
    SetParserState(kStateCommand);
  } else {
    // Start goes on after this failure; RedrawRows checks for the work buffers itself and draws
    // nothing without them.
    Session().QueryUser(u"There is not enough memory to run the TERM3270 emulation.", u"TERM3270 Memory Error",
                        0x401);
    Session().KernelMessage(kKernelMsgNoMemory, 1, 0);
  }
  RegisterMessageHandlers();
  Session().KernelMessage(kKernelMsgWatchScreenAutoCheck, 0, 0);
  Session().KernelMessage(kKernelMsgRepaintWindow, 1, 0);
  // The model takes effect once the kernel's screen is there; the new
  // session waits for its host.
  if (!CurrentPartition()) {
    ApplyProperties();
    SetStatusCode(kStatusWaiting);
  }
}

// Undoes Start: queued keys are dropped, buffers and screen freed, and the watch-screen message is
// sent with 1 where Start sends 0.
void Em3270Ex::Stop() {
  ResetTypeAhead();
  FreeDisplayBuffers();
  FreeScreen();
  // The code tables are made again when next asked for.
  FreeKernelCodeTables();
  Session().KernelMessage(kKernelMsgWatchScreenAutoCheck, 1, 0);
}

bool Em3270::AllocateDisplayBuffers() { return buffers_.Allocate(); }

void Em3270::FreeDisplayBuffers() { buffers_.Free(); }

void Em3270::FreeKernelCodeTables() { kernelCodeTables_.Free(); }

bool Em3270::ResetTypeAhead() {
  typeAhead_.Reset();
  return true;
}

bool Em3270::ResetKeyboardState() { return ResetTypeAhead(); }

// The result is the queue's own. ApplyProperties gives the queue size 0 while type-ahead is
// switched off.
bool Em3270::PushTypeAhead(uint16_t character, int32_t key) { return typeAhead_.Push({character, key}); }

// The result points into a member buffer that the next call overwrites, so a caller that keeps the
// name must copy it. A model out of range gives an empty string.
const char16_t* Em3270::TerminalTypeName(int32_t model) {
  std::fill(std::begin(terminalType_), std::end(terminalType_), 0);
  const auto models = DisplayModels();
  if (model < 0 || static_cast<size_t>(model) >= models.size()) return terminalType_;
  std::u16string name = models[model].terminalType;
  // The Fujitsu types end in the log mode id, padded to two digits.
  if (model >= kFirstFujitsuModel) {
    // The last two characters of the padded id are kept: "7" gives "07", an empty id "00" and
    // "123" gives "23".
    const std::u16string padded = u"00" + settings3270_.fLogModeID;
    name += padded.substr(padded.size() - 2);
  }
  // The suffix goes by the session's settings; the model argument chooses only the base name and
  // whether the log mode id is added.
  if (!FujitsuMode() && settings3270_.ExtendedAttributes && settings3270_.Personality != kModelDynamic) {
    name += u"-E";
  }
  // Cut to one less than the buffer, so that the last of the zeros filled in above always ends the
  // string.
  name.resize(std::min(name.size(), std::size(terminalType_) - 1));
  std::copy(name.begin(), name.end(), terminalType_);
  return terminalType_;
}

// Returns the number of names written, not the length of the text. Flags of 0x3 give "Flag
// 0x00000003: X_PROTECTED, X_NUMERIC" and a result of 2.
int32_t Em3270::FieldFlagsText(uint32_t flags, char* buffer, size_t size) {
  if (!buffer || size == 0) return 0;
  int length = std::snprintf(buffer, size, "Flag 0x%08X: ", flags);
  if (length < 0) return 0;
  // snprintf returns the length it wanted, not what fitted. The prefix is 17 characters, so a
  // buffer of 10 would give 17 and is held to 9, where the terminator stands.
  size_t used = std::min(static_cast<size_t>(length), size - 1);
  int32_t names = 0;
  for (const FieldFlagName& entry : kFieldFlagNames) {
    if (!(flags & entry.flag)) continue;
    const size_t nameLength = std::strlen(entry.name);
    // The 3 covers the separator and the terminator, and is asked for even before the first name.
    // With a size of 32, X_PROTECTED needs 17 + 11 + 3 = 31 and fits; X_NUMERIC then needs 28 + 9
    // + 3 = 40 and ends the list.
    if (used + nameLength + 3 > size) break;
    if (names > 0) {
      std::memcpy(buffer + used, ", ", 2);
      used += 2;
    }
    std::memcpy(buffer + used, entry.name, nameLength);
    used += nameLength;
    // The copies overwrite the old terminator, so it is set again after each name and the text is
    // complete wherever the loop stops.
    buffer[used] = 0;
    ++names;
  }
  return names;
}

}  // namespace ql::ibm3270
