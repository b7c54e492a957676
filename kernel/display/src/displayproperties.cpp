#include "display/displayproperties.h"

#include "display/historyfile.h"

namespace ql {

namespace {

constexpr char16_t kGroup[] = u"Display.History";

}  // namespace

constexpr TPropertyDef TDisplayProperties::kDefinitions[] = {
    {.name = u"History",
     .kind = kPropBoolean,
     .id = kPropIdHistory,
     .member = ql::PropertyMember<&TDisplayProperties::history_>,
     .notifyFlags = kPropNotifyAfterSet,
     .typeName = u"bool",
     .dialogGroup = kGroup,
     .description = u"History enabled"},
    {.name = u"ClearToHistory",
     .kind = kPropBoolean,
     .id = kPropIdClearToHistory,
     .member = ql::PropertyMember<&TDisplayProperties::clearToHistory_>,
     .typeName = u"bool",
     .dialogGroup = kGroup,
     .description = u"Copy to history on a screen clear"},
    {.name = u"AttrsToHistory",
     .kind = kPropBoolean,
     .id = kPropIdAttrsToHistory,
     .member = ql::PropertyMember<&TDisplayProperties::attrsToHistory_>,
     .typeName = u"bool",
     .dialogGroup = kGroup,
     .description = u"Keep colours and attributes"},
    {.name = u"SaveHistory",
     .kind = kPropBoolean,
     .id = kPropIdSaveHistory,
     .member = ql::PropertyMember<&TDisplayProperties::saveHistory_>,
     .typeName = u"bool",
     .dialogGroup = kGroup,
     .description = u"Save history to a file"},
    {.name = u"HistoryFileName",
     .kind = kPropWideText,
     .id = kPropIdHistoryFileName,
     .member = ql::PropertyMember<&TDisplayProperties::historyFileName_>,
     .typeName = u"filepath",
     .values = u"History files (*.qhf)|*.qhf",
     .dialogGroup = kGroup,
     .description = u"History file name"},
    {.name = u"HistorySize",
     .kind = kPropInteger,
     .id = kPropIdHistorySize,
     .member = ql::PropertyMember<&TDisplayProperties::historySize_>,
     .notifyFlags = kPropNotifyAfterSet,
     .typeName = u"set",
     .strings = u"8k,16k,32k,64k,128k,256k,512k,1M,2M,5M,10M,20M",
     .values = u"8,16,32,64,128,256,512,1024,2048,5120,10240,20480",
     .dialogGroup = kGroup,
     .description = u"Max. history size"},
    {},
};
static_assert(!ql::FirstMisfitDefinition(TDisplayProperties::kDefinitions));

TDisplayProperties::TDisplayProperties(void* owner, TPropertyEventSink* eventSink) : TPropertySet(owner, eventSink) {
  SetName(u"DisplayProperties");
  SetHelpFile(u"kernel");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"Display", u"Display"}};
  InstallGroups(kGroups);
  static constexpr TPropertyDialogGroup kDialogGroups[] = {{kGroup, 0, 0, nullptr, nullptr}};
  InstallDialogGroups(kDialogGroups);
  TDisplayProperties::SetDefaults(-1);
}

void TDisplayProperties::SetDefaults(int32_t /*group*/) {
  history_ = false;
  clearToHistory_ = true;
  attrsToHistory_ = false;
  saveHistory_ = false;
  historyFileName_ = kDefaultHistoryFileName;
  historySize_ = 16;
}

}  // namespace ql
