// The VT settings: defaults, the primary DA answers by terminal id and the
// engine's property table.
#include "vtengine/vtproperties.h"

#include <iterator>

#include "framework/propertytable.h"
#include "vtengine/vtprofile.h"

namespace ql {

namespace vt {
namespace {

using T = TVTProperties;
using namespace ql::property;

// The table rows, under a name short enough to keep each on one line.

constexpr const char16_t* kSize = u"Display Size";
// These words tie a property row to its dialog group: the same constant is used in kDefinitions
// and in kDialogGroups, so a changed text stays the same in both.
constexpr const char16_t* kModes = u"Display Modes";
constexpr const char16_t* kResponses = u"Responses";
constexpr const char16_t* kKeyboard = u"Keyboard Configuration";
constexpr const char16_t* kAdvanced = u"Advanced";
constexpr const char16_t* kMisc = u"Advanced.Miscellaneous";
constexpr const char16_t* kMapping = u"Character Mapping";

// Makes the accessor from a member pointer at compile time, so a row that names a member which
// does not exist fails to build.
template <auto Member>
constexpr TPropertyMemberAccessor M = ql::PropertyMember<Member>;

// One row for each setting: its name, its number, the member that holds it, its group and its
// caption, and for a choice the captions offered. Where a second list follows the captions, it
// gives the stored values in the same order: VT100 as OperatingMode is stored as 51, not as its
// position. The names for TermID have no such list; their order matches the first eight rows of
// kDaAnswers, so the two must change together. The numbers run from 100 to 148 without a gap, and
// an empty row ends the table.
constexpr TPropertyDef kDefinitions[] = {
    Hidden(NumberChoice(u"num_lines", 100, M<&T::num_lines>, kSize, u"Lines", u"24,36,48", u"24,36,48")),
    NumberChoice(u"num_cols", 101, M<&T::num_cols>, kSize, u"Columns", u"80,132", u"80,132"),
    Flag(u"CustomMode", 102, M<&T::CustomMode>, kSize, u"Custom Screen Size"),
    Number(u"custom_lines", 103, M<&T::custom_lines>, kSize, u"Custom Lines"),
    Number(u"custom_cols", 104, M<&T::custom_cols>, kSize, u"Custom Columns"),
    Hidden(Number(u"Lines", 105, M<&T::Lines>, kSize, nullptr)),
    Hidden(Number(u"Columns", 106, M<&T::Columns>, kSize, nullptr)),
    Hidden(Flag(u"v4cfg", 107, M<&T::v4cfg>, kSize, nullptr)),
    Flag(u"LocalEcho", 108, M<&T::LocalEcho>, kModes, u"Local echo"),
    Flag(u"Insert", 109, M<&T::Insert>, kModes, u"Insert mode"),
    Flag(u"Autowrap", 110, M<&T::Autowrap>, kModes, u"Autowrap"),
    Flag(u"ColourClear", 111, M<&T::ColourClear>, kModes, u"Clear using current attribute"),
    Flag(u"ColsModeClear", 112, M<&T::ColsModeClear>, kModes, u"Clear screen on size change"),
    NumberChoice(u"Inputmode", 113, M<&T::Inputmode>, kModes, u"Character set mode", u"Normal,DBCS,UTF-8"),
    Text(u"Answerback", 114, M<&T::Answerback>, kResponses, u"Answerback Message"),
    NumberChoice(u"OperatingMode", 115, M<&T::OperatingMode>, kResponses, u"Operating Mode", u"VT52,VT100,VT300",
                 u"50,51,52"),
    NumberChoice(u"ControlBits", 116, M<&T::ControlBits>, kResponses, u"7 or 8 bit", u"7 Bit,8 Bit", u"7,8"),
    NumberChoice(u"TermID", 117, M<&T::TermID>, kResponses, u"Terminal ID",
                 u"VT100,VT101,VT102,VT220,VT240,VT320,VT340,VT420"),
    Text(u"DAResponseStr", 118, M<&T::DAResponseStr>, kResponses, u"Custom DA string"),
    Flag(u"UseCustomDA", 119, M<&T::UseCustomDA>, kResponses, u"Use Custom DA string"),
    Hidden(Number(u"CustomDApar1", 120, M<&T::CustomDApar1>, kResponses, nullptr)),
    Hidden(Number(u"CustomDApar2", 121, M<&T::CustomDApar2>, kResponses, nullptr)),
    Hidden(Text(u"CustomDAres1", 122, M<&T::CustomDAres1>, kResponses, nullptr)),
    Hidden(Text(u"CustomDAres2", 123, M<&T::CustomDAres2>, kResponses, nullptr)),
    NumberChoice(u"KeypadApp", 124, M<&T::KeypadApp>, kKeyboard, u"Keypad Mode", u"Numeric,Application"),
    NumberChoice(u"CursorApp", 125, M<&T::CursorApp>, kKeyboard, u"Cursor Keys", u"Normal,Application"),
    Flag(u"KeyboardLocked", 126, M<&T::KeyboardLocked>, kKeyboard, u"Keyboard Locked"),
    Flag(u"NewLine", 127, M<&T::NewLine>, kKeyboard, u"Convert LF to CR/LF"),
    Flag(u"KeydefsLocked", 128, M<&T::KeydefsLocked>, kKeyboard, u"User defined keys locked"),
    Flag(u"Compose", 129, M<&T::Compose>, kKeyboard, u"Compose Enabled"),
    Flag(u"MacrosBypassKbLock", 130, M<&T::MacrosBypassKbLock>, kKeyboard, u"Macros ignore keyboard lock state"),
    NumberChoice(u"PrintExtent", 131, M<&T::PrintExtent>, kAdvanced, u"Print Region", u"Print Region,Print Screen",
                 u"26,27"),
    Flag(u"PrintFF", 132, M<&T::PrintFF>, kAdvanced, u"Print Form Feed"),
    NumberChoice(u"Status type", 133, M<&T::StatusType>, kAdvanced, u"Status Display", u"None,Indicator,Host writable",
                 u"0,21,22"),
    NumberChoice(u"TildaEsc", 134, M<&T::TildaEsc>, kAdvanced, u"Tilda and Left Quote key",
                 u"Sends escape,Sends tilda/left quote"),
    NumberChoice(u"SuppCharSet", 135, M<&T::SuppCharSet>, kAdvanced, u"User preferred Character Set",
                 u"DEC Supplemental,ISO Latin", u"5,6"),
    Flag(u"NoNumericKeyMap", 136, M<&T::NoNumericKeyMap>, kMisc, nullptr),
    Number(u"StripCharValue", 137, M<&T::StripCharValue>, kMisc, nullptr),
    Flag(u"StripPrinting", 138, M<&T::StripPrinting>, kMisc, nullptr),
    Flag(u"StripSingleChar", 139, M<&T::StripSingleChar>, kMisc, nullptr),
    Flag(u"WangPrivateKeys", 140, M<&T::WangPrivateKeys>, kMisc, nullptr),
    Flag(u"ResetClear", 141, M<&T::ResetClear>, kMisc, nullptr),
    Flag(u"FavourDiacritics", 142, M<&T::FavourDiacritics>, kMisc, nullptr),
    Flag(u"DisableModeNBitsSequences", 143, M<&T::DisableModeNBitsSequences>, kMisc, nullptr),
    Number(u"CodePage", 144, M<&T::CodePage>, kMisc, nullptr),
    Flag(u"BackspaceOn", 145, M<&T::BackspaceOn>, kMisc, nullptr),
    Hidden(Flag(u"Autoscroll", 146, M<&T::Autoscroll>, kMisc, u"Autoscroll")),
    TextChoice(u"LanguageName", 147, M<&T::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 148, kMapping, u"Character Sets"),
    {},
};
// Checks the rows during the build, so a definition that does not fit is caught before the program
// can run.
static_assert(!ql::FirstMisfitDefinition(kDefinitions));

// Each group word used in kDefinitions has a row here. A new group needs both its constant and a
// row in this list.
constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kSize, 0, 0, nullptr, nullptr},     {kModes, 0, 0, nullptr, nullptr}, {kResponses, 0, 0, nullptr, nullptr},
    {kKeyboard, 0, 0, nullptr, nullptr}, {kAdvanced, 0, 0, nullptr, nullptr}, {kMisc, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

// The primary DA answers by terminal id.
constexpr const char16_t* kDaAnswers[] = {
    u"?1;2",
    u"?1;0",
    u"?6",
    u"?62;1;2;6;7;8;9",
    u"?62;1;2;3;4;6;7;8;9",
    u"?63;1;2;6;7;8;9",
    u"?63;1;2;3;4;6;7;8;9;13;15;16",
    u"?64;1;2;6;7;8;9;15;21",
    u"?77;1;1",
    u"?77;2;1",
    u"?62;1;2;6;7;8;9",
};

}  // namespace

// The span covers the whole array, including the empty row at the end, so code that walks it has
// to expect that row.
std::span<const TPropertyDef> StandardPropertyDefinitions() { return kDefinitions; }
std::span<const TPropertyDialogGroup> StandardDialogGroups() { return kDialogGroups; }

}  // namespace vt

// table_ is set in the initializer list because SetDefaults, called at the end of the body, reads
// the default modes and the terminal id from it. The definitions and groups come from the table
// that is passed in, so a module can supply a set other than the standard one.
TVTProperties::TVTProperties(const ql::vt::VtPropertyTable& table) : TPropertySet(this, nullptr), table_(table) {
  SetName(table.moduleWord);
  InstallDefinitions(table.definitions);
  InstallGroups(table.groups);
  InstallDialogGroups(table.dialogGroups);
  SetDefaults(-1);
}

// Looks up the answer for a terminal id. An id outside the list gives an empty string, not null,
// so the result can be assigned to a string directly: id 3 gives "?62;1;2;6;7;8;9", and ids -1 and
// 11 give the empty text. The texts hold the parameters alone, without an introducer or a final
// letter.
const char16_t* TVTProperties::DAResponseText(int32_t termId) {
  if (termId < 0 || termId >= static_cast<int32_t>(std::size(ql::vt::kDaAnswers))) return u"";
  return ql::vt::kDaAnswers[termId];
}

// Gives every setting its starting value. The argument is not read, so the -1 passed by the
// constructor makes no difference. Values that vary between terminals come from table_, and the
// rest are the same for all of them.
void TVTProperties::SetDefaults(int32_t) {
  num_lines = 24;
  num_cols = 80;
  CustomMode = false;
  // The custom size starts equal to the standard 24 by 80, so turning on CustomMode alone does not
  // change the size.
  custom_lines = 24;
  custom_cols = 80;
  Lines = 0;
  Columns = 0;
  v4cfg = false;
  LocalEcho = false;
  Insert = false;
  Autowrap = table_.defaultAutowrap;
  ColourClear = false;
  ColsModeClear = false;
  Inputmode = 0;
  Answerback.clear();
  // Has to be one of the stored values listed for this setting, 50, 51 or 52, and not a position
  // in the list.
  OperatingMode = table_.defaultOperatingMode;
  ControlBits = 7;
  TermID = table_.defaultTermId;
  // Taken from the same id as TermID, so the custom DA text starts out as the standard answer of
  // the default terminal.
  DAResponseStr = DAResponseText(table_.defaultTermId);
  UseCustomDA = false;
  CustomDApar1 = -1;
  CustomDApar2 = -1;
  CustomDAres1.clear();
  CustomDAres2.clear();
  KeypadApp = 1;
  CursorApp = 0;
  KeyboardLocked = false;
  NewLine = false;
  KeydefsLocked = false;
  Compose = false;
  MacrosBypassKbLock = false;
  PrintExtent = kPrintRegion;
  PrintFF = false;
  StatusType = kStatusNone;
  TildaEsc = 1;
  // A stored value from the SuppCharSet row, where 5 stands beside DEC Supplemental and 6 beside
  // ISO Latin.
  SuppCharSet = 5;
  NoNumericKeyMap = true;
  StripCharValue = 242;
  StripPrinting = false;
  StripSingleChar = false;
  WangPrivateKeys = false;
  ResetClear = false;
  FavourDiacritics = false;
  DisableModeNBitsSequences = false;
  CodePage = 950;
  BackspaceOn = false;
  Autoscroll = table_.defaultAutoscroll;
  // This setting and ScancodeMode have no row in kDefinitions, so the standard property table does
  // not reach them and they get their starting value here.
  CtmDisableLines = false;
  ScancodeMode = false;
  LanguageName.clear();
}

}  // namespace ql
