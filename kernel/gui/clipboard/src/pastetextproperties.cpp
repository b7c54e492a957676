#include "clipboard/pastetextproperties.h"

namespace ql {

namespace {

using T = TPasteTextProperties;
template <auto Member>
constexpr TPropertyMemberAccessor kMember = ql::PropertyMember<Member>;

constexpr const char16_t* kPastePage = u"Clipboard.Paste";

constexpr TPropertyDef Setting(const char16_t* name, int32_t id, int32_t kind, const char16_t* typeName,
                               TPropertyMemberAccessor member, const char16_t* description) {
  return {.name = name,
          .kind = kind,
          .id = id,
          .group = 0,
          .member = member,
          .typeName = typeName,
          .dialogGroup = kPastePage,
          .description = description};
}

constexpr TPropertyDef kDefinitions[] = {
    Setting(u"PasteEOL", 100, kPropWideText, u"string", kMember<&T::PasteEOL>, u"End-of-line text"),
    Setting(u"PasteEOF", 101, kPropWideText, u"string", kMember<&T::PasteEOF>, u"End-of-field text"),
    Setting(u"PasteFieldSep", 102, kPropWideText, u"string", kMember<&T::PasteFieldSep>, u"Field separator text"),
    Setting(u"PasteStart", 103, kPropWideText, u"string", kMember<&T::PasteStart>, u"Start text"),
    Setting(u"PasteEnd", 104, kPropWideText, u"string", kMember<&T::PasteEnd>, u"End text"),
    Setting(u"ProcessPasteMacros", 105, kPropBoolean, u"bool", kMember<&T::ProcessPasteMacros>,
            u"Process key-macros in pasted text"),
    Setting(u"PasteLineDelay", 106, kPropInteger, u"int", kMember<&T::PasteLineDelay>, u"Line delay (ms)"),
    Setting(u"PasteCharDelay", 107, kPropInteger, u"int", kMember<&T::PasteCharDelay>, u"Character delay (ms)"),
    {},
};
static_assert(!ql::FirstMisfitDefinition(kDefinitions));

constexpr TPropertyGroupDef kGroups[] = {
    {u"Clipboard", u"Clipboard"},
};

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {u"Clipboard", 0, 0, nullptr, nullptr},
    {u"Clipboard.Paste", 0, 0, nullptr, nullptr},
};

}  // namespace

TPasteTextProperties::TPasteTextProperties(void* owner, TPropertyEventSink* eventSink)
    : TPropertySet(owner, eventSink) {
  SetName(u"PasteTextProperties");
  SetHelpFile(u"kernel");
  InstallDefinitions(kDefinitions);
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  SetDefaults(-1);
}

TPasteTextProperties::~TPasteTextProperties() = default;

void TPasteTextProperties::SetDefaults(int32_t /*group*/) {
  PasteEOL = u"\r";
  PasteEOF.clear();
  PasteFieldSep.clear();
  PasteStart.clear();
  PasteEnd.clear();
  ProcessPasteMacros = false;
  PasteLineDelay = 500;
  PasteCharDelay = 0;
}

}  // namespace ql
