/*
 * Ties the members of TNsVtProperties to a table of names, numbers, accessors and dialog labels.
 * The constructor installs the definitions, groups and dialog groups, then fills the members
 * through SetDefaults.
 */
#include "nsvtproperties.h"

#include "framework/propertytable.h"

namespace ql {

namespace {

using T = TNsVtProperties;
template <auto Member>
constexpr TPropertyMemberAccessor kMember = ql::PropertyMember<Member>;

// Shared by the definitions and the dialog group, so that both use the same name.
constexpr const char16_t* kAdvanced = u"Advanced";

using ql::property::Flag;
using ql::property::Number;
using ql::property::Text;

constexpr TPropertyDef kDefinitions[] = {
    Text(u"Host", 100, kMember<&T::Host>, nullptr, nullptr),
    Text(u"NodeName", 101, kMember<&T::NodeName>, kAdvanced, u"Local NS nodename"),
    Flag(u"UseCustomPrompt", 102, kMember<&T::UseCustomPrompt>, kAdvanced, u"Use custom prompt"),
    Text(u"Prompt", 103, kMember<&T::Prompt>, kAdvanced, u"Custom prompt"),
    Flag(u"DoStreamMode", 104, kMember<&T::DoStreamMode>, kAdvanced, u"Stream mode"),
    Flag(u"ShowDiagnostics", 105, kMember<&T::ShowDiagnostics>, kAdvanced, u"Display diagnostics"),
    Flag(u"DoDebug", 106, kMember<&T::DoDebug>, kAdvanced, u"DoDebug"),
    Text(u"LogFileName", 107, kMember<&T::LogFileName>, kAdvanced, u"Log file name"),
    Number(u"Verbose", 108, kMember<&T::Verbose>, kAdvanced, u"Verbose"),
    Flag(u"SilentErrors", 109, kMember<&T::SilentErrors>, kAdvanced, u"Silent Errors"),
    {},
};
// Checks the table while compiling, so a definition that does not fit stops the build.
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

// The group is ignored: any call resets the whole set. The default prompt has no effect until
// UseCustomPrompt is switched on, since SetPrompt reads it only then.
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

}  // namespace ql
