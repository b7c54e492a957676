// The IBM 3164 property table: ids 100 to 132 in the order of the dialogs.
#include "term3164/term3164properties.h"

#include "framework/propertytable.h"

namespace ql::term3164 {
namespace {

using T = TTerm3164Properties;
using namespace ql::property;

// Shorthand that turns a pointer to a member into the accessor the definitions need, worked out at
// compile time.
template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

// Names of the dialog groups. The definitions and kDialogGroups share these constants, so a group
// is spelled the same in both places.
constexpr const char16_t* kDisplaySize = u"Display Size";
constexpr const char16_t* kGeneral = u"General";
constexpr const char16_t* kKeyboard = u"Keyboard";
constexpr const char16_t* kAdvanced = u"Advanced";
constexpr const char16_t* kControls = u"Advanced.Controls";
constexpr const char16_t* kMapping = u"Character Mapping";

// A setting the dialog edits but the configuration file neither gives nor
// keeps.
constexpr TPropertyDef NotStored(TPropertyDef definition) {
  // Replaces the store flags as a whole instead of adding to them. TraceSend and TraceReceive
  // therefore start from the values in SetDefaults each time.
  definition.storeFlags = kPropStoreNotLoaded | kPropStoreNotSaved;
  return definition;
}

// Entry i has the id 100 + i. A Choice keeps the zero-based position in its comma-separated list,
// so LineEnd 1 means "CR/LF" and PrintKey 2 means "Screen". The code tests these numbers, so a
// list may grow at its end but must not be reordered. The empty entry closes the table.
constexpr TPropertyDef kDefinitions[] = {
    Choice(u"SizeMode", 100, M<&T::SizeMode>, kDisplaySize, u"Size", u"80x24,132x24,Custom"),
    Number(u"custom_cols", 101, M<&T::custom_cols>, kDisplaySize, u"Custom columns", u"20", u"200"),
    Number(u"custom_lines", 102, M<&T::custom_lines>, kDisplaySize, u"Custom lines", u"6", u"80"),
    Number(u"LineWrap", 103, M<&T::LineWrap>, kGeneral, u"Line wrap"),
    Flag(u"AutoLF", 104, M<&T::AutoLF>, kGeneral, u"Auto LF"),
    Flag(u"SendNull", 105, M<&T::SendNull>, kGeneral, u"Send NUL"),
    Flag(u"DisableSetField", 106, M<&T::DisableSetField>, kGeneral, u"Disable Set Field"),
    Flag(u"EnableTransparent", 107, M<&T::EnableTransparent>, kGeneral, u"Enable transparent"),
    Flag(u"EnablePrgColor", 108, M<&T::EnablePrgColor>, kGeneral, u"Enable Prog Colours"),
    Text(u"TerminalID", 109, M<&T::TerminalID>, kGeneral, u"Terminal ID"),
    NotStored(Flag(u"Trace send", 110, M<&T::TraceSend>, kGeneral, nullptr)),
    NotStored(Flag(u"Trace receive", 111, M<&T::TraceReceive>, kGeneral, nullptr)),
    Flag(u"Lock keep MDT", 112, M<&T::LockKeepMDT>, kGeneral, nullptr),
    Choice(u"TabKey", 113, M<&T::TabKey>, kKeyboard, u"TAB", u"Field,Column"),
    Choice(u"SendKey", 114, M<&T::SendKey>, kKeyboard, u"SEND", u"Page,Line"),
    Choice(u"EnterKey", 115, M<&T::EnterKey>, kKeyboard, u"ENTER", u"Return,Send"),
    Choice(u"ReturnKey", 116, M<&T::ReturnKey>, kKeyboard, u"RETURN", u"Field,New line"),
    Choice(u"NewLineKey", 117, M<&T::NewLineKey>, kKeyboard, u"NEWLINE", u"CR,CR/LF"),
    Choice(u"PrintKey", 118, M<&T::PrintKey>, kKeyboard, u"PRINT", u"Viewport,Page,Screen"),
    Choice(u"InsertKey", 119, M<&T::InsertKey>, kKeyboard, u"INSERT", u"Toggle,Ins SP"),
    Choice(u"Scroll", 120, M<&T::Scroll>, kAdvanced, u"Scroll mode", u"OFF,Scroll,Loop"),
    Choice(u"OperatingMode", 121, M<&T::OperatingMode>, kAdvanced, u"Operating mode", u"Character,Block,Echo"),
    Choice(u"LineEnd", 122, M<&T::LineEnd>, kAdvanced, u"Line end", u"CR,CR/LF"),
    Choice(u"SendDataFormat", 123, M<&T::SendDataFormat>, kAdvanced, u"SEND format", u"Text[LTA],AID[LTA]"),
    Choice(u"TurnaroundCh", 124, M<&T::TurnaroundCh>, kAdvanced, u"LTA (turnaround) char", u"CR,EOT,ETX,DC3"),
    Flag(u"PrintNULL", 125, M<&T::PrintNULL>, kControls, u"Print NULL"),
    Flag(u"PrintEOL", 126, M<&T::PrintEOL>, kControls, u"Print EOL"),
    Flag(u"DefaultFA", 127, M<&T::DefaultFA>, kControls, u"Default FA"),
    Flag(u"ASCIILFCtrl", 128, M<&T::ASCIILFCtrl>, kControls, u"ASCII LF ctrl"),
    Number(u"TimeFillChars", 129, M<&T::TimeFillChars>, kControls, u"Number of Time Fill chars"),
    TextChoice(u"LanguageName", 130, M<&T::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 131, kMapping, u"Character Sets"),
    Hidden(Number(u"Trace", 132, M<&T::Trace>, nullptr, nullptr, u"0", u"3")),
    {},
};
// Ids 100 to 132 make 33 definitions, and the empty closing entry makes 34. A new property must
// change this number too.
static_assert(std::size(kDefinitions) == 34);
// Stops the build if the check reports a definition, so a misfit in the table is found before the
// program runs.
static_assert(!FirstMisfitDefinition(kDefinitions));

// The six groups used by the definitions. A new group constant needs an entry here as well; the
// hidden Trace property has no group and needs none.
constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kDisplaySize, 0, 0, nullptr, nullptr}, {kGeneral, 0, 0, nullptr, nullptr}, {kKeyboard, 0, 0, nullptr, nullptr},
    {kAdvanced, 0, 0, nullptr, nullptr},    {kControls, 0, 0, nullptr, nullptr}, {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

// Describes the set first (name, help file, definitions, groups) and then fills in the values, so
// a new object starts with the defaults below.
TTerm3164Properties::TTerm3164Properties() : TPropertySet(this, nullptr) {
  SetName(u"Term3164Properties");
  SetHelpFile(u"term3164");
  InstallDefinitions(kDefinitions);
  // Static, so the array is still there after the constructor returns, whatever InstallGroups
  // keeps of it.
  static constexpr TPropertyGroupDef kGroups[] = {{u"Term3164", u"Term3164"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  // The class is named in the call because a constructor cannot reach an override in a derived
  // class; the values set are the ones of this class.
  TTerm3164Properties::SetDefaults(-1);
}

// The argument is ignored, and each property bound to a member in the table is reset. The
// character sets have no member there and are not touched.
void TTerm3164Properties::SetDefaults(int32_t) {
  SizeMode = kSize80x24;
  // The custom size starts equal to the 80x24 choice, so switching to Custom changes nothing until
  // one of the numbers is edited.
  custom_cols = 80;
  custom_lines = 24;
  // A number, not a flag; the setup report only asks whether it is zero.
  LineWrap = 1;
  AutoLF = false;
  SendNull = false;
  DisableSetField = false;
  EnableTransparent = true;
  EnablePrgColor = true;
  TerminalID.clear();
  TraceSend = true;
  TraceReceive = true;
  LockKeepMDT = true;
  TabKey = kTabByField;
  // In the key settings zero is the first choice of the list: SEND sends the page, ENTER acts as
  // Return, RETURN goes by field and NEWLINE gives CR.
  SendKey = 0;
  EnterKey = 0;
  ReturnKey = 0;
  NewLineKey = 0;
  // 1 is the second choice, "Page".
  PrintKey = 1;
  InsertKey = 0;
  Scroll = kScrollLoop;
  OperatingMode = kEchoMode;
  // 1 is "CR/LF", which makes PrintLineEnd send LF after CR.
  LineEnd = 1;
  SendDataFormat = 0;
  TurnaroundCh = 0;
  // With both flags on, prints keep their columns, since inner NULs become spaces, and each
  // printed row before the last one ends with a line end.
  PrintNULL = true;
  PrintEOL = true;
  DefaultFA = true;
  ASCIILFCtrl = false;
  TimeFillChars = 0;
  LanguageName.clear();
  Trace = kTraceBoth;
}

}  // namespace ql::term3164
