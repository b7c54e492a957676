// The Tandem 6530 property table: ids 100 to 118 in the order of the
// dialogs, all kept in section "Tandem653" except Mode.
#include "tandem653/tandem653properties.h"

#include "framework/propertytable.h"

namespace ql::tandem {
namespace {

using T = Tandem653Properties;
using namespace ql::property;

template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kDisplay = u"Display";
constexpr const char16_t* kMain = u"Main";
constexpr const char16_t* kInlineEditor = u"Inline editor";
constexpr const char16_t* kMapping = u"Character Mapping";

// The terminal's own state, shown but never loaded or saved.
constexpr TPropertyDef Unstored(TPropertyDef definition) {
  definition.storeFlags = kPropStoreNotLoaded | kPropStoreNotSaved;
  return definition;
}

constexpr TPropertyDef kDefinitions[] = {
    NumberChoice(u"ScreenFormat", T::kScreenFormatId, M<&T::ScreenFormat>, kDisplay, nullptr,
                 u"25x80,25x40,28x132,28x66"),
    Number(u"NoOfPages", 101, M<&T::NoOfPages>, kDisplay, nullptr),
    Unstored(WithMetadata(NumberChoice(u"Mode", 102, M<&T::Mode>, kMain, nullptr, u"Conversational,Block"),
                          kPropMetaEmulationKeys)),
    Number(u"BellColumn", 103, M<&T::BellColumn>, kMain, nullptr, u"0", u"132"),
    Flag(u"ReturnFnKey", 104, M<&T::ReturnFnKey>, kMain, nullptr),
    Flag(u"HalfDuplex", 105, M<&T::HalfDuplex>, kMain, nullptr),
    Flag(u"InsertMode", 106, M<&T::InsertMode>, kMain, nullptr),
    Flag(u"ShowStatusField", 107, M<&T::ShowStatusField>, kMain, nullptr),
    Flag(u"NoCRonSendKey", 108, M<&T::NoCRonSendKey>, kMain, nullptr),
    Flag(u"ModeSwitchAck", 109, M<&T::ModeSwitchAck>, kMain, nullptr),
    Flag(u"ColourMappingDisable", 110, M<&T::ColourMappingDisable>, kMain, nullptr),
    Text(u"LogFileName", 111, M<&T::LogFileName>, kMain, nullptr),
    Number(u"DoDebug", 112, M<&T::DoDebug>, kMain, nullptr),
    Flag(u"Telnet", 113, M<&T::Telnet>, kMain, nullptr),
    Flag(u"EnableInlineEditor", 114, M<&T::EnableInlineEditor>, kInlineEditor, u"Enable inline editor"),
    Flag(u"EmColoursInEditor", 115, M<&T::EmColoursInEditor>, kInlineEditor, u"Use emulation colours for editor"),
    Setting(u"Colour Mapping Table", 116, kPropColourTable, u"tandemcolrs", M<&T::ColourMappingTable>, nullptr,
            u"Colours"),
    TextChoice(u"LanguageName", 117, M<&T::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 118, kMapping, u"Character Sets"),
    {},
};
static_assert(!FirstMisfitDefinition(kDefinitions));

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kDisplay, 0, 0, nullptr, nullptr},
    {kMain, 0, 0, nullptr, nullptr},
    {kInlineEditor, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

Tandem653Properties::Tandem653Properties() : TPropertySet(this, nullptr) {
  SetName(u"Tandem653Properties");
  SetHelpFile(u"tandem653");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"Tandem653", u"Tandem653"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  Tandem653Properties::SetDefaults(-1);
}

void Tandem653Properties::SetDefaults(int32_t) {
  ScreenFormat = kFormat25x80;
  NoOfPages = 0;
  Mode = kConversational;
  BellColumn = 0;
  ReturnFnKey = false;
  HalfDuplex = false;
  InsertMode = false;
  ShowStatusField = false;
  NoCRonSendKey = false;
  ModeSwitchAck = false;
  ColourMappingDisable = false;
  LogFileName = u"C:\\EMUL.LOG";
  DoDebug = 0;
  Telnet = true;
  EnableInlineEditor = false;
  EmColoursInEditor = false;
  ColourMappingTable = TColourTable();
  LanguageName.clear();
}

}  // namespace ql::tandem
