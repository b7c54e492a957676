#include "nsvtproperties.h"

namespace {

using T = TNsVtProperties;
template <auto Member>
constexpr TPropertyMemberAccessor kMember = ql::PropertyMember<Member>;

constexpr const char16_t* kAdvanced = u"Advanced";

constexpr TPropertyDef Setting(const char16_t* name, int32_t id, int32_t kind, const char16_t* typeName,
                               TPropertyMemberAccessor member, const char16_t* dialogGroup,
                               const char16_t* description) {
  return {.name = name,
          .kind = kind,
          .id = id,
          .group = 0,
          .member = member,
          .typeName = typeName,
          .dialogGroup = dialogGroup,
          .description = description};
}

constexpr TPropertyDef Text(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                            const char16_t* dialogGroup, const char16_t* description) {
  return Setting(name, id, kPropWideText, u"string", member, dialogGroup, description);
}

constexpr TPropertyDef Flag(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                            const char16_t* description) {
  return Setting(name, id, kPropBoolean, u"bool", member, kAdvanced, description);
}

constexpr TPropertyDef kDefinitions[] = {
    Text(u"Host", 100, kMember<&T::Host>, nullptr, nullptr),
    Text(u"NodeName", 101, kMember<&T::NodeName>, kAdvanced, u"Local NS nodename"),
    Flag(u"UseCustomPrompt", 102, kMember<&T::UseCustomPrompt>, u"Use custom prompt"),
    Text(u"Prompt", 103, kMember<&T::Prompt>, kAdvanced, u"Custom prompt"),
    Flag(u"DoStreamMode", 104, kMember<&T::DoStreamMode>, u"Stream mode"),
    Flag(u"ShowDiagnostics", 105, kMember<&T::ShowDiagnostics>, u"Display diagnostics"),
    Flag(u"DoDebug", 106, kMember<&T::DoDebug>, u"DoDebug"),
    Text(u"LogFileName", 107, kMember<&T::LogFileName>, kAdvanced, u"Log file name"),
    Setting(u"Verbose", 108, kPropInteger, u"int", kMember<&T::Verbose>, kAdvanced, u"Verbose"),
    Flag(u"SilentErrors", 109, kMember<&T::SilentErrors>, u"Silent Errors"),
    {},
};
static_assert(!ql::FirstMisfitDefinition(kDefinitions));

constexpr TPropertyGroupDef kGroups[] = {{u"Ns vt", u"Ns vt"}};

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kAdvanced, 0, 0, nullptr, nullptr},
};

}  // namespace

TNsVtProperties::TNsVtProperties(void* owner, TPropertyEventSink* eventSink) : TPropertySet(owner, eventSink) {
  SetName(u"NsVtProperties");
  InstallDefinitions(kDefinitions);
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  SetDefaults(-1);
}

void TNsVtProperties::SetDefaults(int32_t /*group*/) {
  Host.clear();
  NodeName.clear();
  UseCustomPrompt = false;
  Prompt = u"HP:";
  DoStreamMode = true;
  ShowDiagnostics = false;
  DoDebug = false;
  LogFileName = u"c:\\NSVT.LOG";
  Verbose = 0;
  SilentErrors = false;
}
