#include "kernelbinding/propertymessages.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "api/modulemessages.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql {
namespace {

int32_t GetValue(TPropertySetList& sets, void* record) {
  auto* request = static_cast<PropertyValueRequest*>(record);
  return sets.GetValue(View(request->name), request->kind, request->value, &request->valueSize);
}

int32_t SetValue(TPropertySetList& sets, void* record) {
  auto* request = static_cast<PropertyValueRequest*>(record);
  return sets.SetValue(View(request->name), request->kind, request->value);
}

int32_t GetInfo(TPropertySetList& sets, void* record) {
  auto* request = static_cast<PropertyInfoRequest*>(record);
  return sets.GetPropertyInfo(View(request->name), static_cast<TPropertyInfo*>(request->info));
}

int32_t GetNames(TPropertySetList& sets, void* record) {
  auto* request = static_cast<PropertyListRequest*>(record);
  return sets.GetNames(request->buffer, request->length, &request->needed);
}

int32_t GetStrings(TPropertySetList& sets, void* record) {
  auto* request = static_cast<PropertyListRequest*>(record);
  return sets.GetStrings(request->buffer, request->length, &request->needed);
}

int32_t SetStrings(TPropertySetList& sets, void* record) {
  auto* request = static_cast<PropertyListRequest*>(record);
  const std::u16string_view list =
      request->buffer ? std::u16string_view(request->buffer, request->length) : std::u16string_view();
  return sets.SetStrings(list);
}

int32_t GetMetadata(TPropertySetList& sets, void* record) {
  auto* request = static_cast<PropertyListRequest*>(record);
  return sets.GetMetadataXML(request->buffer, request->length, &request->needed);
}

struct PropertyMessageRow {
  uint32_t id;
  int32_t (*answer)(TPropertySetList& sets, void* record);
};

constexpr PropertyMessageRow kRows[] = {
    {kModuleMsgPropGetValue, GetValue},     {kModuleMsgPropSetValue, SetValue},
    {kModuleMsgPropGetInfo, GetInfo},       {kModuleMsgPropGetNames, GetNames},
    {kModuleMsgPropGetStrings, GetStrings}, {kModuleMsgPropSetStrings, SetStrings},
    {kModuleMsgPropGetMetadata, GetMetadata},
};

const PropertyMessageRow* RowOf(uint32_t id) {
  const auto* row = std::ranges::find(kRows, id, &PropertyMessageRow::id);
  return row == std::end(kRows) ? nullptr : row;
}

}  // namespace

bool IsPropertyMessage(uint32_t id) { return RowOf(id) != nullptr; }

int32_t AnswerPropertyMessage(TPropertySetList& sets, uint32_t id, void* record) {
  const PropertyMessageRow* row = RowOf(id);
  if (!row) return TE_UNKNOWN_MSG;
  if (!record) return TE_INVALID_PARAM;
  return row->answer(sets, record);
}

}  // namespace ql
