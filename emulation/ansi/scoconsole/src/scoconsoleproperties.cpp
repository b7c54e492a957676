// The SCO console's property table: ids 100 to 112 in the order of the
// dialogs.
#include "scoconsole/scoconsoleproperties.h"

#include "framework/propertytable.h"

namespace ql::scoconsole {
namespace {

using T = TScoConsoleProperties;

template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kDisplay = u"Display";
constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kAnswerback = u"Answerback";
constexpr const char16_t* kPrinting = u"Printing";
constexpr const char16_t* kMapping = u"Character Mapping";

constexpr TPropertyDef Limited(TPropertyDef definition, const char16_t* min, const char16_t* max) {
  definition.min = min;
  definition.max = max;
  return definition;
}

constexpr TPropertyDef kDefinitions[] = {
    Limited(PropertyRow(u"Screen Width", 100, M<&T::ScreenWidth>, kPropInteger, u"int", kDisplay, u"Screen Width"),
            u"20", u"200"),
    Limited(PropertyRow(u"Screen Height", 101, M<&T::ScreenHeight>, kPropInteger, u"int", kDisplay, u"Screen Height"),
            u"6", u"80"),
    PropertyRow(u"AutoWrap", 102, M<&T::AutoWrap>, kPropBoolean, u"bool", kOptions, u"Autowrap"),
    PropertyRow(u"WidthChangeClear", 103, M<&T::WidthChangeClear>, kPropBoolean, u"bool", kOptions,
                u"Clear screen on width change"),
    PropertyRow(u"Send Answerback", 104, M<&T::SendAnswerback>, kPropBoolean, u"bool", kAnswerback,
                u"Send Answerback"),
    PropertyRow(u"Answerback", 105, M<&T::Answerback>, kPropWideText, u"string", kAnswerback,
                u"Answerback Message String"),
    PropertyRow(u"DisableNonPrintChars", 106, M<&T::DisableNonPrintChars>, kPropBoolean, u"bool", kPrinting,
                u"Disable non-printable chars"),
    PropertyRow(u"SpecialPrinting", 107, M<&T::SpecialPrinting>, kPropBoolean, u"bool", kPrinting,
                u"Enable special printing"),
    PropertyRow(u"PrintLineTerm", 108, M<&T::PrintLineTerm>, kPropInteger, u"set", kPrinting,
                u"Print line termination", 0, u"None,CR,LF,CR/LF,LF/CR"),
    Limited(PropertyRow(u"PrinterAckChar", 109, M<&T::PrinterAckChar>, kPropInteger, u"int", kPrinting,
                        u"Printer acknowledment char"),
            u"1", u"255"),
    PropertyRow(u"TransPrintOn", 110, M<&T::TransPrintOn>, kPropBoolean, u"bool", kPrinting,
                u"Enable Transparent Print"),
    PropertyRow(u"LanguageName", 111, M<&T::LanguageName>, kPropWideText, u"stringset", kMapping, nullptr),
    PropertyRow(u"Charmaps", 112, {}, kPropCharSetList, u"charmaps", kMapping, u"Character Sets"),
    {},
};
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
  static constexpr TPropertyGroupDef kGroups[] = {{u"ScoConsole", u"ScoConsole"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  TScoConsoleProperties::SetDefaults(-1);
}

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
  PrinterAckChar = 13;
  TransPrintOn = true;
  LanguageName.clear();
}

}  // namespace ql::scoconsole
