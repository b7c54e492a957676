// The HP property table: ids 100 to 188 in the order of the dialogs, the
// user keys' rows made from their arrays, and the rules the values keep.
#include <algorithm>
#include <array>
#include <utility>

#include "framework/propertytable.h"
#include "termhp/hpproperties.h"
#include "termhp/hpuserkeys.h"

namespace ql::termhp {
namespace {

using T = THpProperties;
using namespace ql::property;

// M shortens a row in the table below: M<&T::Spow> is a constant accessor for that one member.
// Because the member is a template argument, a misspelt name fails to compile. An array's elements
// can't be named by a member pointer, so they go through kElements instead.
template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

// Element I of one of the set's arrays of texts.
template <auto Array, size_t I>
TValuePtr ResolveElement(TPropertySet& set) {
  // The downcast isn't checked, so these accessors may be used only with a set that really is a
  // THpProperties. The address returned points into that set and is good only as long as the set
  // lives.
  return &(static_cast<T&>(set).*Array)[I];
}
// The resolver is a plain function address with no room for an index, so the index becomes a
// template argument. The index sequence 0 to 7 makes eight functions for each array, and the
// accessor at position 3 reads and writes element 3.
template <auto Array, size_t... I>
constexpr std::array<TPropertyMemberAccessor, sizeof...(I)> Elements(std::index_sequence<I...>) {
  // The value type is fixed to std::u16string here, so an array with another element type can't be
  // passed through this helper.
  return {TPropertyMemberAccessor{&ResolveElement<Array, I>, kValueTypeIndex<std::u16string>}...};
}
template <auto Array>
constexpr auto kElements = Elements<Array>(std::make_index_sequence<kUserKeyCount>{});

constexpr const char16_t* kMain = u"Main";
constexpr const char16_t* kModes = u"Modes";
constexpr const char16_t* kFunctionKeys = u"Function keys";
constexpr const char16_t* kMapping = u"Character Mapping";

// These flags mark a row as neither loaded from nor saved to the store. Rows 151 to 153 use them,
// and 152 and 153 add the escaped flag with a bitwise or.
constexpr uint32_t kKeyboardDefault = kPropStoreNotLoaded | kPropStoreNotSaved;

// Definitions() copies these 55 rows as they stand, so their order here is their order in the
// final table. Their ids run from 100 to 154 without a gap. Where a choice has a second list, as
// in DisplayWidth, the captions and values pair up by position: "132 column" belongs to 132. Both
// lists must therefore change together.
constexpr TPropertyDef kLeading[] = {
    NumberChoice(u"HPModel", 100, M<&T::HPModel>, nullptr, u"HP Model", u"MODEL_2392A,MODEL_70092,MODEL_70094"),
    NumberChoice(u"DisplayWidth", 101, M<&T::DisplayWidth>, nullptr, u"Display Width", u"80 column,132 column",
                 u"80,132"),
    WithChoices(TextChoice(u"UserTermID", 102, M<&T::UserTermID>, kMain, u"User Terminal ID"), u"2392A,70092",
                nullptr),
    Number(u"FieldSep", 103, M<&T::FieldSep>, kMain, u"Field separator char"),
    Number(u"BlockTerm", 104, M<&T::BlockTerm>, kMain, u"Block terminator char"),
    Flag(u"LocalEcho", 105, M<&T::LocalEcho>, kMain, u"Local echo"),
    Number(u"XmitFnctn", 106, M<&T::XmitFnctn>, kMain, nullptr),
    Flag(u"InhHndShk", 107, M<&T::InhHndShk>, kMain, nullptr),
    Flag(u"CapsLocked", 108, M<&T::CapsLocked>, kMain, u"CAPS locked"),
    Flag(u"Spow", 109, M<&T::Spow>, kMain, u"Space overwrites/advances"),
    Flag(u"InhDC2", 110, M<&T::InhDC2>, kMain, nullptr),
    Flag(u"InhEOLWrap", 111, M<&T::InhEOLWrap>, kMain, nullptr),
    Number(u"EscXfer", 112, M<&T::EscXfer>, kMain, nullptr),
    Flag(u"MarginBell", 113, M<&T::MarginBell>, kMain, u"Margin bell"),
    Number(u"StartCol", 114, M<&T::StartCol>, kMain, nullptr),
    NumberChoice(u"LinePage", 115, M<&T::LinePage>, kMain, nullptr, u"Line,Page"),
    Flag(u"LF to CR/LF", 116, M<&T::LfToCrLf>, kModes, nullptr),
    Number(u"SmoothScroll", 117, M<&T::SmoothScroll>, kModes, u"Smooth scroll"),
    Number(u"AutoLF", 118, M<&T::AutoLF>, kModes, u"Auto linefeed"),
    Number(u"EnqACK", 119, M<&T::EnqACK>, kModes, nullptr),
    Number(u"Insert", 120, M<&T::Insert>, kModes, u"Insert mode"),
    Number(u"Format", 121, M<&T::Format>, kModes, nullptr),
    Number(u"LineModify", 122, M<&T::LineModify>, kModes, nullptr),
    Number(u"ModifyAll", 123, M<&T::ModifyAll>, kModes, nullptr),
    Number(u"Block", 124, M<&T::Block>, kModes, u"Block mode"),
    Number(u"Remote", 125, M<&T::Remote>, kModes, nullptr),
    Number(u"DisplayFns", 126, M<&T::DisplayFns>, kModes, nullptr),
    Number(u"Record", 127, M<&T::Record>, kModes, nullptr),
    Number(u"LogBottom", 128, M<&T::LogBottom>, kModes, nullptr),
    Number(u"LogTop", 129, M<&T::LogTop>, kModes, nullptr),
    Flag(u"SendCursorPosn", 130, M<&T::SendCursorPosn>, kModes, u"Send cursor pos"),
    Flag(u"AutoKbdLock", 131, M<&T::AutoKbdLock>, kModes, nullptr),
    Flag(u"NoTermOnSendPageFormat", 132, M<&T::NoTermOnSendPageFormat>, kModes, nullptr),
    Flag(u"TypeAhead", 133, M<&T::TypeAhead>, kModes, u"Type-ahead"),
    Number(u"TypeAheadSize", 134, M<&T::TypeAheadSize>, kModes, u"Type-ahead limit"),
    Number(u"TypeAheadDelay", 135, M<&T::TypeAheadDelay>, kModes, u"Type-ahead delay"),
    Number(u"HostPromptText", 136, M<&T::HostPromptText>, kModes, nullptr),
    Flag(u"HostPromptEnabled", 137, M<&T::HostPromptEnabled>, kModes, u"Enable host-prompt"),
    Number(u"ReturnIsEnter", 138, M<&T::ReturnIsEnter>, kModes, nullptr),
    WithStorage(Text(u"ReturnDefn", 139, M<&T::ReturnDefn>, kModes, nullptr), kPropStoreEscaped),
    Flag(u"TabIsSpaces", 140, M<&T::TabIsSpaces>, kModes, u"TAB is spaces"),
    NumberChoice(u"NumpadTab", 141, M<&T::NumpadTab>, kModes, nullptr, u"TAB,RETURN,ENTER"),
    Flag(u"DestructiveBackspace", 142, M<&T::DestructiveBackspace>, kModes, u"Destructive backspace"),
    Flag(u"SetHardKeyDefault", 143, M<&T::SetHardKeyDefault>, kModes, nullptr),
    Flag(u"DisableBlockMode", 144, M<&T::DisableBlockMode>, kModes, u"Disable block-mode"),
    Flag(u"EightBitMode", 145, M<&T::EightBitMode>, kModes, u"8-Bit mode"),
    Hidden(Number(u"TrapRecogError", 146, M<&T::TrapRecogError>, kModes, nullptr)),
    Text(u"SerialNumber1", 147, M<&T::SerialNumber1>, kModes, nullptr),
    Text(u"SerialNumber2", 148, M<&T::SerialNumber2>, kModes, nullptr),
    Text(u"SerialNumber3", 149, M<&T::SerialNumber3>, kModes, nullptr),
    Hidden(Number(u"EmErrorMode", 150, M<&T::EmErrorMode>, kModes, nullptr)),
    WithStorage(Hidden(Number(u"cfgNPTabDef", 151, M<&T::cfgNPTabDef>, kModes, nullptr)), kKeyboardDefault),
    WithStorage(Hidden(Number(u"cfgReturnDef1", 152, M<&T::cfgReturnDef1>, kModes, nullptr)),
                kKeyboardDefault | kPropStoreEscaped),
    WithStorage(Hidden(Number(u"cfgReturnDef2", 153, M<&T::cfgReturnDef2>, kModes, nullptr)),
                kKeyboardDefault | kPropStoreEscaped),
    Hidden(Number(u"LabelLineMode", 154, M<&T::LabelLineMode>, kModes, nullptr)),
};
// This must be one more than the last id in kLeading, which is 154. A row added there moves this
// number and each id counted up from it.
constexpr int32_t kFirstUserKeyId = 155;

// The property names count from 0 and the captions from 1: index 0 is FnString0 by name and F1 in
// the dialog. Each of these eight arrays needs an entry for every user key, since Definitions()
// indexes them all with the same key number.
constexpr const char16_t* kStringNames[] = {u"FnString0", u"FnString1", u"FnString2", u"FnString3",
                                            u"FnString4", u"FnString5", u"FnString6", u"FnString7"};
constexpr const char16_t* kAttrNames[] = {u"FnAttr0", u"FnAttr1", u"FnAttr2", u"FnAttr3",
                                          u"FnAttr4", u"FnAttr5", u"FnAttr6", u"FnAttr7"};
constexpr const char16_t* kLabelANames[] = {u"FnLabelA0", u"FnLabelA1", u"FnLabelA2", u"FnLabelA3",
                                            u"FnLabelA4", u"FnLabelA5", u"FnLabelA6", u"FnLabelA7"};
constexpr const char16_t* kLabelBNames[] = {u"FnLabelB0", u"FnLabelB1", u"FnLabelB2", u"FnLabelB3",
                                            u"FnLabelB4", u"FnLabelB5", u"FnLabelB6", u"FnLabelB7"};
constexpr const char16_t* kStringTexts[] = {u"F1", u"F2", u"F3", u"F4", u"F5", u"F6", u"F7", u"F8"};
constexpr const char16_t* kAttrTexts[] = {u"F1 Attribute", u"F2 Attribute", u"F3 Attribute", u"F4 Attribute",
                                          u"F5 Attribute", u"F6 Attribute", u"F7 Attribute", u"F8 Attribute"};
constexpr const char16_t* kLabelATexts[] = {u"F1 Label 1", u"F2 Label 1", u"F3 Label 1", u"F4 Label 1",
                                            u"F5 Label 1", u"F6 Label 1", u"F7 Label 1", u"F8 Label 1"};
constexpr const char16_t* kLabelBTexts[] = {u"F1 Label 2", u"F2 Label 2", u"F3 Label 2", u"F4 Label 2",
                                            u"F5 Label 2", u"F6 Label 2", u"F7 Label 2", u"F8 Label 2"};

// The leading rows, four rows for each user key (string, attribute and two labels), then
// LanguageName and Charmaps: 55 + 4 * 8 + 2 = 89.
constexpr size_t kDefinitionCount = std::size(kLeading) + 4 * kUserKeyCount + 2;

// Builds the table while compiling. The array has one element more than there are definitions, and
// nothing is written to it, so it stays value-initialised at the end. A write past the array would
// stop the compilation, because a constant expression can't contain one.
constexpr std::array<TPropertyDef, kDefinitionCount + 1> Definitions() {
  std::array<TPropertyDef, kDefinitionCount + 1> table{};
  size_t n = 0;
  for (const TPropertyDef& definition : kLeading) table[n++] = definition;
  // From here the ids are counted, not written out, so the order of the blocks below decides them.
  // Swapping two blocks would give their properties each other's ids.
  int32_t id = kFirstUserKeyId;
  // The rows are grouped by array and not by key: all eight strings take 155 to 162 before the
  // first attribute comes. The second string of F2 is therefore not next to its first; F2 has 156,
  // 164, 172 and 180.
  for (size_t key = 0; key < kUserKeyCount; ++key)
    table[n++] = Text(kStringNames[key], id++, kElements<&T::FnString>[key], kFunctionKeys, kStringTexts[key]);
  // Ids 163 to 170. An attribute is kept as text chosen from the three words, which is why
  // SetDefaults turns the key's type into its name before storing it.
  for (size_t key = 0; key < kUserKeyCount; ++key)
    table[n++] = WithChoices(TextChoice(kAttrNames[key], id++, kElements<&T::FnAttr>[key], kFunctionKeys,
                                        kAttrTexts[key]),
                             u"Normal,Transmit,Local", nullptr);
  // Ids 171 to 178 for the first label line; the loop after it gives 179 to 186 to the second.
  for (size_t key = 0; key < kUserKeyCount; ++key)
    table[n++] = Text(kLabelANames[key], id++, kElements<&T::FnLabelA>[key], kFunctionKeys, kLabelATexts[key]);
  for (size_t key = 0; key < kUserKeyCount; ++key)
    table[n++] = Text(kLabelBNames[key], id++, kElements<&T::FnLabelB>[key], kFunctionKeys, kLabelBTexts[key]);
  table[n++] = TextChoice(u"LanguageName", id++, M<&T::LanguageName>, kMapping, nullptr);
  // Takes the last id, 188, so there is nothing left to count up for. Unlike the other rows it
  // names no member accessor.
  table[n++] = CharacterSets(u"Charmaps", id, kMapping, u"Character Sets");
  return table;
}

constexpr auto kDefinitions = Definitions();
// Pins the total, so a row added or dropped must be acknowledged here. With ids from 100, 89 rows
// end at 188.
static_assert(kDefinitionCount == 89);
// The check runs at compile time: a table in which it finds a misfit doesn't build.
static_assert(!FirstMisfitDefinition(kDefinitions));

// The rows refer to these groups through the same constants. Main has ids 102 to 115, Modes 116 to
// 154, Function keys 155 to 186 and Character Mapping 187 and 188. HPModel and DisplayWidth name
// no group.
constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kMain, 0, 0, nullptr, nullptr},
    {kModes, 0, 0, nullptr, nullptr},
    {kFunctionKeys, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

// The identification texts a new terminal answers with.
constexpr const char16_t* kSerialNumber1 = u"000000HP.";
constexpr const char16_t* kSerialNumber2 = u"000000HPSER";
constexpr const char16_t* kSerialNumber3 = u"000000HPSERIES";

// Cuts a longer text and fills a shorter one with underscores. For a length of 4, "AB" becomes
// "AB__", "ABCDEF" becomes "ABCD" and an empty text becomes four underscores.
void FitLength(std::u16string& text, size_t length) { text.resize(length, u'_'); }

}  // namespace

THpProperties::THpProperties() : TPropertySet(this, nullptr) {
  SetName(u"HpProperties");
  SetHelpFile(u"termhp");
  InstallDefinitions(kDefinitions);
  // Static, so the array still exists after the constructor returns, like the two tables at
  // namespace scope that are installed around it.
  static constexpr TPropertyGroupDef kGroups[] = {{u"TermHp", u"TermHp"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  // The qualified name calls this class's own version, whatever a derived class defines, because
  // the derived part isn't built yet at this point.
  THpProperties::SetDefaults(-1);
}

// The argument has no name and no effect: each call sets the same full set of defaults. Each row
// of kLeading and the four user key arrays get a value here, so a new member needs its line here
// too. The character maps aren't touched.
void THpProperties::SetDefaults(int32_t) {
  HPModel = kModel70092;
  DisplayWidth = 80;
  UserTermID = u"70092";
  // KeepValuesInRange falls back to the same literals for FieldSep, BlockTerm, HostPromptText,
  // StartCol and UserTermID, so a changed default has to be changed in both places.
  FieldSep = 31;
  BlockTerm = 30;
  LocalEcho = false;
  XmitFnctn = 0;
  InhHndShk = false;
  CapsLocked = false;
  Spow = false;
  InhDC2 = false;
  InhEOLWrap = false;
  EscXfer = 0;
  MarginBell = true;
  StartCol = 1;
  LinePage = kLineTransmissions;
  LfToCrLf = true;
  SmoothScroll = 0;
  AutoLF = 0;
  EnqACK = 1;
  Insert = 0;
  Format = 0;
  LineModify = 0;
  ModifyAll = 0;
  Block = 0;
  Remote = 1;
  DisplayFns = 0;
  Record = 0;
  LogBottom = 0;
  LogTop = 0;
  SendCursorPosn = false;
  AutoKbdLock = false;
  NoTermOnSendPageFormat = false;
  TypeAhead = true;
  TypeAheadSize = 100;
  TypeAheadDelay = 0;
  HostPromptText = 17;
  HostPromptEnabled = true;
  ReturnIsEnter = 0;
  ReturnDefn = u"\r";
  TabIsSpaces = false;
  NumpadTab = kNumpadTab;
  DestructiveBackspace = false;
  SetHardKeyDefault = false;
  DisableBlockMode = true;
  EightBitMode = true;
  TrapRecogError = 0;
  SerialNumber1 = kSerialNumber1;
  SerialNumber2 = kSerialNumber2;
  SerialNumber3 = kSerialNumber3;
  EmErrorMode = 3;
  // The keyboard defaults the host may change: Tab for the numeric pad's
  // Tab, CR for Return.
  cfgNPTabDef = 7;
  cfgReturnDef1 = 13;
  cfgReturnDef2 = 0;
  LabelLineMode = 0;
  const UserKeyTable keys = DefaultUserKeys();
  // Splits one record per key into the four parallel arrays. Index 0 is F1, and the same index
  // must mean the same key in all four.
  for (size_t key = 0; key < kUserKeyCount; ++key) {
    FnString[key] = keys[key].string;
    FnAttr[key] = KeyTypeName(keys[key].type);
    FnLabelA[key] = keys[key].label1;
    FnLabelB[key] = keys[key].label2;
  }
  LanguageName.clear();
}

// Repairs values that may have come from outside the defaults. An unfit number goes back to its
// default and not to the nearest limit: a StartCol of 200 becomes 1, not 80. Values already in
// range stay as they are, so a second call changes nothing more.
void HpPropertiesAux::KeepValuesInRange() {
  // Only an empty text is replaced. Any other is kept, whether or not it is one of the choices
  // offered in the dialog.
  if (UserTermID.empty()) UserTermID = u"70092";
  // Both ends are allowed: 1 and 127 stay, 0 and 128 become 17.
  if (HostPromptText < 1 || HostPromptText > 127) HostPromptText = 17;
  // The three serial numbers have fixed lengths, so a text that was typed shorter or longer is
  // filled or cut to its own length.
  FitLength(SerialNumber1, kSerialNumber1Length);
  FitLength(SerialNumber2, kSerialNumber2Length);
  FitLength(SerialNumber3, kSerialNumber3Length);
  if (StartCol < 1 || StartCol > 80) StartCol = 1;
  // Zero and 255 are valid here, unlike zero for the host prompt above; -1 and 256 become 31.
  if (FieldSep < 0 || FieldSep > 255) FieldSep = 31;
  if (BlockTerm < 0 || BlockTerm > 255) BlockTerm = 30;
}

}  // namespace ql::termhp
