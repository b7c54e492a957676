#include "framework/propertyset.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "framework/escapes.h"
#include "framework/kernelerrors.h"
#include "propertyscratch.h"
#include "text/utf16.h"

namespace ql {

TPropertySet::TPropertySet(void* owner, TPropertyEventSink* eventSink)
    : owner_(owner), eventSink_(eventSink), scratch_(std::make_unique<ql::PropertyScratch>()) {}

TPropertySet::~TPropertySet() = default;

const TPropertyDef* TPropertySet::FindProperty(std::u16string_view name) const {
  for (const TPropertyDef& definition : definitions_) {
    if (ql::EqualsNoCase(ql::View(definition.name), name)) return &definition;
  }
  return nullptr;
}

TPropertyDef* TPropertySet::FindDefinition(std::u16string_view name) {
  return const_cast<TPropertyDef*>(FindProperty(name));
}

int32_t TPropertySet::GetPropertyInfo(std::u16string_view name, TPropertyInfo* info) const {
  if (!info) return TE_INVALID_PARAM;
  const TPropertyDef* definition = FindProperty(name);
  if (!definition) return TE_UNKNOWN_PROPERTY;
  if (info->size != sizeof(TPropertyInfo)) return TE_WRONGSIZE;
  info->kind = definition->kind;
  return TE_OK;
}

int32_t TPropertySet::GetValue(std::u16string_view name, int32_t kind, TValuePtr destination) {
  const TPropertyDef* definition = FindProperty(name);
  if (!definition) return TE_UNKNOWN_PROPERTY;
  if (eventSink_) eventSink_->GroupBeforeGet();
  if (eventSink_ && (definition->notifyFlags & kPropNotifyBeforeGet)) eventSink_->PropertyBeforeGet(definition->id);

  // A custom value has its text form only, which the set writes.
  std::u16string customText;
  const bool custom = definition->kind == kPropCustom && IsTextKind(kind) &&
                      WriteCustomValue(definition->id, customText) == TE_OK;
  int32_t result = custom ? ConvertValue(kind, kPropWideText, &customText)
                          : ConvertValue(kind, definition->kind, ql::AsConst(definition->value));
  if (result != TE_OK) return result;
  if (kind == kPropWideText && (definition->storeFlags & kPropStoreEscaped)) {
    scratch_->wide = EscapeText(*std::get<const std::u16string*>(current_));
    current_ = &scratch_->wide;
  }
  result = CopyValue(kind, destination, current_);
  if (result == TE_OK && eventSink_) {
    if (definition->notifyFlags & kPropNotifyAfterGet) eventSink_->PropertyAfterGet(definition->id);
    eventSink_->GroupAfterGet();
  }
  ClearScratch();
  return result;
}

int32_t TPropertySet::SetValue(std::u16string_view name, int32_t kind, TConstValuePtr source) {
  const TPropertyDef* definition = FindProperty(name);
  if (!definition) return TE_UNKNOWN_PROPERTY;
  if (definition->metadataFlags & kPropMetaReadOnly) return TE_READ_ONLY;
  if (eventSink_ && notificationMode_ == kPropModeSingle) eventSink_->GroupBeforeSet();

  // A custom value is set from text, which the set reads.
  const bool custom = definition->kind == kPropCustom && IsTextKind(kind);
  int32_t result = ConvertValue(custom ? kPropWideText : definition->kind, kind, source);
  if (result == TE_OK && definition->kind == kPropWideText && (definition->storeFlags & kPropStoreEscaped)) {
    scratch_->wide = UnescapeText(*std::get<const std::u16string*>(current_));
    current_ = &scratch_->wide;
  }
  if (result == TE_OK && eventSink_ && (definition->notifyFlags & kPropNotifyBeforeSet)) {
    // The sink may use this set meanwhile (a configuration load reads every
    // property): it works on scratch values of its own, so that the value
    // about to be written stays where current_ points.
    const TConstValuePtr pending = current_;
    std::unique_ptr<ql::PropertyScratch> pendingScratch =
        std::exchange(scratch_, std::make_unique<ql::PropertyScratch>());
    result = eventSink_->PropertyBeforeSet(definition->id, pending);
    scratch_ = std::move(pendingScratch);
    current_ = pending;
  }
  if (result == TE_OK && custom) {
    ql::TextReader in(*std::get<const std::u16string*>(current_));
    // A set without this custom value has no conversion from text for it.
    if (ReadCustomValue(definition->id, in) != TE_OK) result = TE_PROP_WRONG_TYPE;
  } else if (result == TE_OK) {
    result = CopyValue(definition->kind, definition->value, current_);
  }
  if (result == TE_OK && eventSink_) {
    if (definition->notifyFlags & kPropNotifyAfterSet) eventSink_->PropertyAfterSet(definition->id);
    if (notificationMode_ == kPropModeSingle) eventSink_->GroupAfterSet();
  }
  ClearScratch();
  return result;
}

int32_t TPropertySet::SetGroupName(int32_t index, std::u16string_view section) {
  if (CheckGroupIndex(index) < 0) return TE_FAIL;
  groups_[static_cast<size_t>(index)].section = section;
  return TE_OK;
}

int32_t TPropertySet::CheckGroupIndex(int32_t index) const { return index >= 0 && index < GroupCount() ? index : -1; }

const std::u16string& TPropertySet::SectionOf(int32_t group) const {
  if (CheckGroupIndex(group) < 0) return defaultSection_;
  return groups_[static_cast<size_t>(group)].section;
}

void TPropertySet::SetDefaults(int32_t /*group*/) {}

int32_t TPropertySet::WriteCustomValue(int32_t /*id*/, std::u16string& /*out*/) const { return TE_FAIL; }

int32_t TPropertySet::ReadCustomValue(int32_t /*id*/, ql::TextReader& /*in*/) { return TE_FAIL; }

void TPropertySet::InstallDefinitions(std::span<const TPropertyDef> table) {
  if (const TPropertyDef* misfit = ql::FirstMisfitDefinition(table)) {
    throw std::logic_error("property " + ql::Utf16ToUtf8(ql::View(misfit->name)) + " of set " +
                           ql::Utf16ToUtf8(name_) + ": its member does not fit its kind");
  }
  definitions_.clear();
  for (const TPropertyDef& entry : table) {
    if (!entry.name) break;
    TPropertyDef& definition = definitions_.emplace_back(entry);
    if (entry.member.typeIndex != 0) definition.value = entry.member.resolve(*this);
  }
}

void TPropertySet::InstallGroups(std::span<const TPropertyGroupDef> groups) {
  groups_.clear();
  for (const TPropertyGroupDef& group : groups) groups_.push_back({group.key, std::u16string(ql::View(group.section))});
  defaultSection_ = groups_.empty() ? std::u16string() : groups_.front().section;
}

void TPropertySet::InstallDialogGroups(std::span<const TPropertyDialogGroup> dialogGroups) {
  dialogGroups_.assign(dialogGroups.begin(), dialogGroups.end());
}

std::u16string TPropertySet::ListedName(const TPropertyDef& definition) const {
  std::u16string name;
  if (groupPrefix_) {
    name = SectionOf(definition.group);
    name += u'.';
  }
  name += ql::View(definition.name);
  return name;
}

}  // namespace ql
