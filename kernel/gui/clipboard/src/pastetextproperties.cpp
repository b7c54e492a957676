/*
 * Ties the paste settings to the property framework. One table pairs each stored name and number
 * with the member that holds the value, and the constructor installs it together with the groups
 * before it fills in the defaults. The members have no initializers of their own, so a setting
 * added here also needs a line in SetDefaults.
 */
#include "clipboard/pastetextproperties.h"

#include "framework/propertytable.h"

namespace ql {

namespace {

using T = TPasteTextProperties;
template <auto Member>
constexpr TPropertyMemberAccessor kMember = ql::PropertyMember<Member>;

constexpr const char16_t* kPastePage = u"Clipboard.Paste";

using ql::property::Flag;
using ql::property::Number;
using ql::property::Text;

constexpr TPropertyDef kDefinitions[] = {
    Text(u"PasteEOL", 100, kMember<&T::PasteEOL>, kPastePage, u"End-of-line text"),
    Text(u"PasteEOF", 101, kMember<&T::PasteEOF>, kPastePage, u"End-of-field text"),
    Text(u"PasteFieldSep", 102, kMember<&T::PasteFieldSep>, kPastePage, u"Field separator text"),
    Text(u"PasteStart", 103, kMember<&T::PasteStart>, kPastePage, u"Start text"),
    Text(u"PasteEnd", 104, kMember<&T::PasteEnd>, kPastePage, u"End text"),
    Flag(u"ProcessPasteMacros", 105, kMember<&T::ProcessPasteMacros>, kPastePage, u"Process key-macros in pasted text"),
    Number(u"PasteLineDelay", 106, kMember<&T::PasteLineDelay>, kPastePage, u"Line delay (ms)"),
    Number(u"PasteCharDelay", 107, kMember<&T::PasteCharDelay>, kPastePage, u"Character delay (ms)"),
    {},
};
// A definition that the check rejects stops the build instead of failing at run time.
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
  // A virtual call inside a constructor runs this class's own version, even while a TPasteText is
  // being built.
  SetDefaults(-1);
}

TPasteTextProperties::~TPasteTextProperties() = default;

void TPasteTextProperties::SetDefaults(int32_t /*group*/) {
  PasteEOL = u"\r";
  PasteEOF.clear();
  // While the separator is empty, PrepareChunk skips the separator test, so PasteEOF is never
  // sent.
  PasteFieldSep.clear();
  PasteStart.clear();
  PasteEnd.clear();
  ProcessPasteMacros = false;
  PasteLineDelay = 500;
  PasteCharDelay = 0;
}

}  // namespace ql
