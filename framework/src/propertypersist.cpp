// Loading and saving the groups of a property set through its profile store,
// and the wrappers that tell the event sink around them.
#include "framework/kernelerrors.h"
#include "framework/propertyset.h"

namespace ql {

int32_t TPropertySet::LoadGroup(int32_t group) {
  if (definitions_.empty()) return TE_OK;
  // A file that is not there loads as an empty one: every read finds
  // nothing.
  profileStore_.Open(fileName_, true);
  for (const TPropertyDef& definition : definitions_) {
    if (group != -1 && definition.group != group) continue;
    if (definition.storeFlags & kPropStoreNotLoaded) continue;
    BeginStoreOperation(definition);
    LoadValue(definition, SectionOf(definition.group));
  }
  profileStore_.CloseKeys();
  return TE_OK;
}

int32_t TPropertySet::SaveGroup(int32_t group, bool markedOnly) {
  const int32_t opened = profileStore_.Open(fileName_, false);
  if (opened != TE_OK) return opened;
  for (const TPropertyDef& definition : definitions_) {
    if (group != -1 && definition.group != group) continue;
    if (definition.storeFlags & kPropStoreNotSaved) continue;
    if (markedOnly && !(definition.storeFlags & kPropStoreMarked)) continue;
    BeginStoreOperation(definition);
    SaveValue(definition, SectionOf(definition.group));
  }
  profileStore_.CloseKeys();
  return TE_OK;
}

void TPropertySet::BeginStoreOperation(const TPropertyDef& definition) {
  numberBase_ = (definition.storeFlags & kPropStoreHex) ? 1 : 0;
  storeFlags_ = definition.storeFlags;
}

int32_t TPropertySet::Load(std::u16string_view file, int32_t group) {
  if (!file.empty()) fileName_ = file;
  return LoadGroup(CheckGroupIndex(group));
}

int32_t TPropertySet::Save(std::u16string_view file, int32_t group) {
  if (!file.empty()) fileName_ = file;
  return SaveGroup(CheckGroupIndex(group), false);
}

int32_t TPropertySet::SaveMarked(std::u16string_view file, int32_t group) {
  if (!file.empty()) fileName_ = file;
  return SaveGroup(CheckGroupIndex(group), true);
}

int32_t TPropertySet::LoadNotify(std::u16string_view file, int32_t group) {
  notificationMode_ = kPropModeStore;
  if (eventSink_) eventSink_->GroupBeforeSet();
  const int32_t result = Load(file, group);
  if (eventSink_) eventSink_->GroupAfterSet();
  return result;
}

int32_t TPropertySet::SaveNotify(std::u16string_view file, int32_t group) {
  notificationMode_ = kPropModeStore;
  if (eventSink_) eventSink_->GroupBeforeGet();
  const int32_t result = Save(file, group);
  if (eventSink_) eventSink_->GroupAfterGet();
  return result;
}

int32_t TPropertySet::SaveMarkedNotify(std::u16string_view file, int32_t group) {
  notificationMode_ = kPropModeStore;
  if (eventSink_) eventSink_->GroupBeforeGet();
  const int32_t result = SaveMarked(file, group);
  if (eventSink_) eventSink_->GroupAfterGet();
  return result;
}

}  // namespace ql
