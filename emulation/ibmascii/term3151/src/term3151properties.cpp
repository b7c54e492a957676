// The IBM 3151 property table: ids 100 to 134 in the order of the dialogs.
#include "term3151/term3151properties.h"

#include "framework/propertytable.h"

namespace ql::term3151 {
namespace {

using T = TTerm3151Properties;
using namespace ql::property;

// Turns a pointer to a member into the accessor a table row stores. The member is a template
// argument, so the accessor is a compile-time constant and kDefinitions can be constexpr.
template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

// These six names tie the two tables together: each definition names its group by one of them, and
// kDialogGroups lists the same constants, so a group is spelled in one place.
constexpr const char16_t* kDisplayMode = u"Display Mode";
constexpr const char16_t* kGeneral = u"General";
constexpr const char16_t* kAdvanced = u"Advanced";
constexpr const char16_t* kPassThrough = u"Advanced.Pass-through";
constexpr const char16_t* kKeyboard = u"Keyboard";
constexpr const char16_t* kMapping = u"Character Mapping";

// Shared by the G0 and G1 rows, so an entry added or moved here changes the choices of both
// properties.
constexpr const char16_t* kCharMapChoices = u"ASCII,Special graphics,Auxiliary Page 1,Auxiliary Page 2";

// Each row joins a property name and id to its member, dialog group and label. The ids rise by one
// from 100 to 134, and the empty row closes the table.
constexpr TPropertyDef kDefinitions[] = {
    Choice(u"personality", 100, M<&T::personality>, kDisplayMode, u"Personality", u"TERM3151,IBM3101"),
    Choice(u"SizeMode", 101, M<&T::SizeMode>, kDisplayMode, u"Size", u"24x80,24x132,25x80,25x132,Custom"),
    Number(u"CustomHeight", 102, M<&T::CustomHeight>, kDisplayMode, u"Custom height", u"6", u"80"),
    Number(u"CustomWidth", 103, M<&T::CustomWidth>, kDisplayMode, u"Custom width", u"20", u"200"),
    Flag(u"AutoLF", 104, M<&T::AutoLF>, kGeneral, u"Auto LF"),
    Flag(u"LineWrap", 105, M<&T::LineWrap>, kGeneral, u"Line Wrap"),
    Flag(u"ForceInsLine", 106, M<&T::ForceInsLine>, kGeneral, u"Force Insert Line"),
    Flag(u"ForceInsChar", 107, M<&T::ForceInsChar>, kGeneral, u"Force Insert Char"),
    Flag(u"SendNull", 108, M<&T::SendNull>, kGeneral, u"Send NUL"),
    Flag(u"LockKeepMDT", 109, M<&T::LockKeepMDT>, kGeneral, u"Lock Keep MDT"),
    Flag(u"EnableTransparent", 110, M<&T::EnableTransparent>, kGeneral, u"Enable Transparent"),
    Choice(u"G0CharMap", 111, M<&T::G0CharMap>, kGeneral, u"G0 Character Map", kCharMapChoices),
    Choice(u"G1CharMap", 112, M<&T::G1CharMap>, kGeneral, u"G1 Character Map", kCharMapChoices),
    Text(u"TerminalID", 113, M<&T::TerminalID>, kGeneral, u"Terminal ID"),
    Choice(u"OperatingMode", 114, M<&T::OperatingMode>, kAdvanced, u"Operating mode", u"Char,Block,Echo"),
    Choice(u"Scroll", 115, M<&T::Scroll>, kAdvanced, u"Vert scroll mode", u"Scroll,Loop", u"3,1"),
    Choice(u"LFchar", 116, M<&T::LFchar>, kAdvanced, u"LF char", u"LF,CR"),
    Choice(u"SendDataFormat", 117, M<&T::SendDataFormat>, kAdvanced, u"Send Data Format", u"<Text><LTA>,<AID><LTA>"),
    Number(u"TurnaroundCh", 118, M<&T::TurnaroundCh>, kAdvanced, u"Turnaround char"),
    Flag(u"SendLineOption", 119, M<&T::SendLineOption>, kAdvanced, u"Send Line"),
    Hidden(Flag(u"BackspaceCheck", 120, M<&T::BackspaceCheck>, kAdvanced, u"Backspace check")),
    Text(u"ModelResponse", 121, M<&T::ModelResponse>, kAdvanced, u"Short Model Response"),
    Text(u"XTModelResponse", 122, M<&T::XTModelResponse>, kAdvanced, u"XT Model Response"),
    Text(u"AuxPort", 123, M<&T::AuxPort>, kPassThrough, u"Aux Port"),
    Choice(u"PassOutDevice", 124, M<&T::PassOutDevice>, kPassThrough, u"Pass-out device",
           u"None,Aux printer,QUILLON printer"),
    Flag(u"PassOutLocalExpandLF", 125, M<&T::PassOutLocalExpandLF>, kPassThrough, u"Pass-out Local LF expansion"),
    Choice(u"AuxInputDevice", 126, M<&T::AuxInputDevice>, kPassThrough, u"Aux Input device", u"None,Dynjab DVR"),
    Choice(u"TabKey", 127, M<&T::TabKey>, kKeyboard, u"Tab key", u"Field,Column"),
    Choice(u"SendKey", 128, M<&T::SendKey>, kKeyboard, u"Send key", u"Page,Line"),
    Choice(u"EnterKey", 129, M<&T::EnterKey>, kKeyboard, u"Enter key", u"Return,Send"),
    Choice(u"ReturnKey", 130, M<&T::ReturnKey>, kKeyboard, u"Return key", u"Field,Newline"),
    Choice(u"NewLineKey", 131, M<&T::NewLineKey>, kKeyboard, u"Newline key", u"CR,CR/LF"),
    Choice(u"InsertKey", 132, M<&T::InsertKey>, kKeyboard, u"Insert key", u"Toggles insert/replace mode,Insert SPACE"),
    TextChoice(u"LanguageName", 133, M<&T::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 134, kMapping, u"Character Sets"),
    {},
};
// Ids 100 to 134 make 35 rows and the closing empty row makes 36. Adding or removing a property
// needs this number changed with it.
static_assert(std::size(kDefinitions) == 36);
// Checking the rows at compile time makes a definition that does not fit stop the build instead of
// surfacing in a dialog.
static_assert(!FirstMisfitDefinition(kDefinitions));

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kDisplayMode, 0, 0, nullptr, nullptr},  {kGeneral, 0, 0, nullptr, nullptr},  {kAdvanced, 0, 0, nullptr, nullptr},
    {kPassThrough, 0, 0, nullptr, nullptr}, {kKeyboard, 0, 0, nullptr, nullptr}, {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

// The tables go in first and the defaults last. The base receives this before the members of this
// class are constructed, so their values are set only in the body.
TTerm3151Properties::TTerm3151Properties() : TPropertySet(this, nullptr) {
  SetName(u"Term3151Properties");
  SetHelpFile(u"term3151");
  InstallDefinitions(kDefinitions);
  // Static storage lets this table outlive the constructor, as the two namespace-level tables do.
  static constexpr TPropertyGroupDef kGroups[] = {{u"term3151", u"term3151"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  // The qualified name calls this class's own version without virtual dispatch. The argument has
  // no effect, because SetDefaults leaves its parameter unnamed.
  TTerm3151Properties::SetDefaults(-1);
}

// Gives a value to each member behind ids 100 to 133. Id 134, the character sets, has no member in
// its row and is not touched here.
void TTerm3151Properties::SetDefaults(int32_t) {
  personality = kPersonality3151;
  SizeMode = 0;
  // The custom size starts at 24 by 80, inside the limits its rows set: 6 to 80 for the height and
  // 20 to 200 for the width.
  CustomHeight = 24;
  CustomWidth = 80;
  AutoLF = false;
  LineWrap = false;
  ForceInsLine = true;
  ForceInsChar = true;
  SendNull = false;
  // When on, a read that would reset a field's modified tag marks the reset as pending instead and
  // locks the keyboard; UnlockAfterRead carries it out.
  LockKeepMDT = true;
  EnableTransparent = true;
  G0CharMap = kGAscii;
  G1CharMap = kGSpecialGraphics;
  TerminalID.clear();
  OperatingMode = kEchoMode;
  Scroll = kScrollScroll;
  LFchar = 0;
  SendDataFormat = 0;
  // 13 is the carriage return. AppendRowSeparator compares against it: with this default, rows are
  // parted by 0x1E, so a row end cannot be taken for the end of the reply.
  TurnaroundCh = 13;
  SendLineOption = false;
  BackspaceCheck = false;
  // Only the first character is sent in the short model reply; an empty text sends NUL in its
  // place.
  ModelResponse = u"T";
  // The extended model reply takes at most seven characters of this text, so these five go out
  // whole.
  XTModelResponse = u"&(! B";
  AuxPort = u"COM1";
  PassOutDevice = kPassOutAuxPrinter;
  PassOutLocalExpandLF = true;
  AuxInputDevice = 0;
  TabKey = kTabByField;
  SendKey = 0;
  EnterKey = 0;
  ReturnKey = 0;
  NewLineKey = 0;
  InsertKey = 0;
  LanguageName.clear();
}

}  // namespace ql::term3151
