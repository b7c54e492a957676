// The SCO console's property table: ids 100 to 112 in the order of the
// dialogs.
#include "scoconsole/scoconsoleproperties.h"

#include "framework/propertytable.h"

namespace ql::scoconsole {
namespace {

using T = TScoConsoleProperties;
using namespace ql::property;

// A row names its field as M<&T::Field>, so a renamed or removed field breaks the build here, not
// the loading of a session.
template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

// The rows of kDefinitions and of kDialogGroups both use these constants, so a heading is changed
// in one place and a property stays under its own dialog group.
constexpr const char16_t* kDisplay = u"Display";
constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kAnswerback = u"Answerback";
constexpr const char16_t* kPrinting = u"Printing";
constexpr const char16_t* kMapping = u"Character Mapping";

// The first text of a row is also the key in the configuration file (Screen Width=100), so
// changing it loses the values users have stored. Number limits are texts and bind loaded values
// too: a stored height of 2 becomes 6. The empty row closes the table.
constexpr TPropertyDef kDefinitions[] = {
    Number(u"Screen Width", 100, M<&T::ScreenWidth>, kDisplay, u"Screen Width", u"20", u"200"),
    Number(u"Screen Height", 101, M<&T::ScreenHeight>, kDisplay, u"Screen Height", u"6", u"80"),
    Flag(u"AutoWrap", 102, M<&T::AutoWrap>, kOptions, u"Autowrap"),
    Flag(u"WidthChangeClear", 103, M<&T::WidthChangeClear>, kOptions, u"Clear screen on width change"),
    Flag(u"Send Answerback", 104, M<&T::SendAnswerback>, kAnswerback, u"Send Answerback"),
    Text(u"Answerback", 105, M<&T::Answerback>, kAnswerback, u"Answerback Message String"),
    Flag(u"DisableNonPrintChars", 106, M<&T::DisableNonPrintChars>, kPrinting, u"Disable non-printable chars"),
    Flag(u"SpecialPrinting", 107, M<&T::SpecialPrinting>, kPrinting, u"Enable special printing"),
    NumberChoice(u"PrintLineTerm", 108, M<&T::PrintLineTerm>, kPrinting, u"Print line termination",
                 u"None,CR,LF,CR/LF,LF/CR"),
    Number(u"PrinterAckChar", 109, M<&T::PrinterAckChar>, kPrinting, u"Printer acknowledment char", u"1", u"255"),
    Flag(u"TransPrintOn", 110, M<&T::TransPrintOn>, kPrinting, u"Enable Transparent Print"),
    TextChoice(u"LanguageName", 111, M<&T::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 112, kMapping, u"Character Sets"),
    {},
};
// Checks the rows at compile time, so one that does not fit stops the build.
static_assert(!FirstMisfitDefinition(kDefinitions));

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kDisplay, 0, 0, nullptr, nullptr},   {kOptions, 0, 0, nullptr, nullptr},
    {kAnswerback, 0, 0, nullptr, nullptr}, {kPrinting, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

TScoConsoleProperties::TScoConsoleProperties() : TPropertySet(this, nullptr) {
  SetName(u"ScoConsoleProperties");
  SetHelpFile(u"scoconsole");
  InstallDefinitions(kDefinitions);
  // The group name is the section heading in the configuration file, [ScoConsole]. The array is
  // static and so outlives the constructor.
  static constexpr TPropertyGroupDef kGroups[] = {{u"ScoConsole", u"ScoConsole"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  // Gives the fields their values before a derived class's constructor runs. The qualified name
  // states that no override in a derived class takes part.
  TScoConsoleProperties::SetDefaults(-1);
}

// Ignores its argument and sets the fields in any case.
void TScoConsoleProperties::SetDefaults(int32_t) {
  ScreenWidth = 80;
  ScreenHeight = 24;
  AutoWrap = true;
  WidthChangeClear = false;
  SendAnswerback = false;
  Answerback.clear();
  DisableNonPrintChars = true;
  SpecialPrinting = true;
  PrintLineTerm = kTermNone;
  // 13 is CR, sent to the host after ESC z has printed its line; 0 would send nothing.
  PrinterAckChar = 13;
  TransPrintOn = true;
  LanguageName.clear();
}

}  // namespace ql::scoconsole
