#include "session/sessionvars.h"

#include <algorithm>
#include <new>

#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace {

// A string type's buffer in the record.
char* BufferOf(const SessionVarRecord& record, std::string*) { return record.bytes; }
char16_t* BufferOf(const SessionVarRecord& record, std::u16string*) { return record.wide; }

// The record asks to set a value of that type of a positive length from no
// buffer.
bool LacksBuffer(const SessionVarRecord& record, int32_t type) {
  if (record.length <= 0) return false;
  return (type == kVarByteString && !record.bytes) || (type == kVarWideString && !record.wide);
}

// The record's length of units from its buffer; empty for a length of 0 or
// less, and when no room can be had for the copy.
template <typename String>
void Assign(String& value, const SessionVarRecord& record) {
  value.clear();
  if (record.length <= 0) return;
  try {
    value.assign(BufferOf(record, &value), static_cast<size_t>(record.length));
  } catch (const std::bad_alloc&) {
    value.clear();
  }
}

template <typename String>
int32_t CopyOut(const String& value, SessionVarRecord& record) {
  const auto length = static_cast<int32_t>(value.size());
  int32_t result = TE_OK;
  if (auto* buffer = BufferOf(record, static_cast<String*>(nullptr))) {
    if (record.length < length)
      result = TE_BUFFTOOSMALL;
    else
      std::copy(value.begin(), value.end(), buffer);
  }
  record.length = length;
  return result;
}

// The variable of that name in the list (const or not), or its end.
template <typename Variables>
auto Named(Variables& variables, std::u16string_view name) {
  return std::find_if(variables.begin(), variables.end(), [&](const auto& v) { return v.name == name; });
}

}  // namespace

SessionVars::Found SessionVars::Find(const SessionVarRecord& record, int32_t type) {
  if (!record.name) return {nullptr, TE_INVALID_PARAM};
  const auto found = Named(variables_, ql::View(record.name));
  if (found == variables_.end()) return {nullptr, TE_VARNOTFOUND};
  if (type != 0 && found->type != type) return {nullptr, TE_VARWRONGTYPE};
  return {&*found, TE_OK};
}

int32_t SessionVars::CreateVar(SessionVarRecord& record) {
  const Found found = Find(record, 0);
  if (found.code == TE_OK) return TE_VAREXISTS;
  if (found.code != TE_VARNOTFOUND) return found.code;
  if (LacksBuffer(record, record.type)) return TE_INVALID_PARAM;
  Variable& variable = variables_.emplace_back();
  variable.name = record.name;
  variable.type = record.type;
  switch (record.type) {
    case kVarByteString:
      Assign(variable.bytes, record);
      return TE_OK;
    case kVarInteger:
      variable.integer = record.integer;
      return TE_OK;
    case kVarWideString:
      Assign(variable.wide, record);
      return TE_OK;
    default:
      return TE_INVALIDTYPE;
  }
}

int32_t SessionVars::DestroyVar(SessionVarRecord& record) {
  const Found found = Find(record, 0);
  if (found.variable) variables_.erase(variables_.begin() + (found.variable - variables_.data()));
  return found.code;
}

int32_t SessionVars::QueryVar(SessionVarRecord& record) {
  const Found found = Find(record, 0);
  if (found.variable) record.type = found.variable->type;
  return found.code;
}

int32_t SessionVars::GetIntVar(SessionVarRecord& record) {
  const Found found = Find(record, kVarInteger);
  if (found.variable) record.integer = found.variable->integer;
  return found.code;
}

int32_t SessionVars::SetIntVar(SessionVarRecord& record) {
  const Found found = Find(record, kVarInteger);
  if (found.variable) found.variable->integer = record.integer;
  return found.code;
}

int32_t SessionVars::GetStringVar(SessionVarRecord& record) {
  const Found found = Find(record, kVarByteString);
  return found.variable ? CopyOut(found.variable->bytes, record) : found.code;
}

int32_t SessionVars::GetWStringVar(SessionVarRecord& record) {
  const Found found = Find(record, kVarWideString);
  return found.variable ? CopyOut(found.variable->wide, record) : found.code;
}

int32_t SessionVars::SetStringVar(SessionVarRecord& record) { return SetString(record, kVarByteString); }

int32_t SessionVars::SetWStringVar(SessionVarRecord& record) { return SetString(record, kVarWideString); }

int32_t SessionVars::SetString(SessionVarRecord& record, int32_t type) {
  const Found found = Find(record, type);
  if (!found.variable) return found.code;
  if (LacksBuffer(record, type)) return TE_INVALID_PARAM;
  if (type == kVarByteString)
    Assign(found.variable->bytes, record);
  else
    Assign(found.variable->wide, record);
  return TE_OK;
}

std::optional<std::u16string> SessionVars::Text(std::u16string_view name) const {
  const auto found = Named(variables_, name);
  if (found == variables_.end()) return std::nullopt;
  switch (found->type) {
    case kVarByteString:
      return ql::Latin1ToUtf16(found->bytes);
    case kVarInteger:
      return ql::Latin1ToUtf16(std::to_string(found->integer));
    case kVarWideString:
      return found->wide;
    default:
      return std::nullopt;
  }
}
