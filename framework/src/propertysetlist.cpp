#include "framework/propertysetlist.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "framework/fontspec.h"
#include "framework/kernelerrors.h"
#include "framework/propertyvalue5250.h"
#include "framework/propertyvaluecertificate.h"
#include "framework/propertyvaluecolourtable.h"
#include "framework/propertyvalueprinter.h"

namespace ql {

namespace {

// Fragments of metadata XML are counted with this margin, so that a caller
// who allocates the size reported gets them all on the second call.
constexpr uint64_t kMetadataMargin = 10;

// Delivers a text and its NUL into a caller's buffer whose size in bytes
// *size gives; *size receives the bytes needed.
template <typename Char>
int32_t DeliverText(const std::basic_string<Char>& text, void* buffer, uint64_t* size) {
  if (!size) return TE_INVALID_PARAM;
  const uint64_t need = (text.size() + 1) * sizeof(Char);
  const uint64_t given = *size;
  *size = need;
  if (!buffer) return TE_OK;
  if (given < need) return TE_BUFFTOOSMALL;
  std::memcpy(buffer, text.c_str(), need);
  return TE_OK;
}

template <typename T>
void StoreBytes(void* buffer, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(buffer, &value, sizeof(T));
}

// A boolean crosses as one byte, 0 or 1.
void StoreBytes(void* buffer, bool value) {
  const uint8_t byte = value ? 1 : 0;
  std::memcpy(buffer, &byte, 1);
}

template <typename T>
T LoadBytes(const void* value, T initial) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(&initial, value, sizeof(T));
  return initial;
}

bool LoadBytes(const void* value, bool /*initial*/) {
  uint8_t byte = 0;
  std::memcpy(&byte, value, 1);
  return byte != 0;
}

// Reads into a local value of the member type and copies it out, so that
// the caller's buffer needs no alignment.
template <typename Get, typename T>
int32_t GetThroughCopy(Get get, void* buffer, T value) {
  const int32_t result = get(TValuePtr(&value));
  if (result == TE_OK) StoreBytes(buffer, value);
  return result;
}

template <typename Set, typename T>
int32_t SetThroughCopy(Set set, const void* value, T initial) {
  const T local = LoadBytes(value, initial);
  return set(TConstValuePtr(&local));
}

}  // namespace

template <typename Access>
int32_t TPropertySetList::AskSets(Access access) const {
  for (TPropertySet* set : sets_) {
    set->SetNotificationMode(kPropModeSingle);
    const int32_t result = access(*set);
    if (result != TE_UNKNOWN_PROPERTY) return result;
  }
  return TE_UNKNOWN_PROPERTY;
}

const TPropertyDef* TPropertySetList::FindProperty(std::u16string_view name) const {
  for (const TPropertySet* set : sets_) {
    if (const TPropertyDef* definition = set->FindProperty(name)) return definition;
  }
  return nullptr;
}

int32_t TPropertySetList::GetPropertyInfo(std::u16string_view name, TPropertyInfo* info) const {
  for (const TPropertySet* set : sets_) {
    const int32_t result = set->GetPropertyInfo(name, info);
    if (result != TE_UNKNOWN_PROPERTY) return result;
  }
  return TE_UNKNOWN_PROPERTY;
}

int32_t TPropertySetList::GetValue(std::u16string_view name, int32_t kind, void* buffer, uint64_t* size) {
  const auto get = [&](TValuePtr destination) {
    return AskSets([&](TPropertySet& set) { return set.GetValue(name, kind, destination); });
  };
  const size_t type = ql::ValueTypeIndexOfKind(kind);
  if (type == ql::kValueTypeIndex<std::string>) {
    std::string text;
    const int32_t result = get(&text);
    return result != TE_OK ? result : DeliverText(text, buffer, size);
  }
  if (type == ql::kValueTypeIndex<std::u16string>) {
    std::u16string text;
    const int32_t result = get(&text);
    return result != TE_OK ? result : DeliverText(text, buffer, size);
  }
  if (!buffer) return TE_INVALID_PARAM;
  switch (type) {
    case ql::kValueTypeIndex<int32_t>:
      return GetThroughCopy(get, buffer, int32_t{0});
    case ql::kValueTypeIndex<uint32_t>:
      return GetThroughCopy(get, buffer, uint32_t{0});
    case ql::kValueTypeIndex<bool>:
      return GetThroughCopy(get, buffer, false);
    case ql::kValueTypeIndex<uint8_t>:
      return GetThroughCopy(get, buffer, uint8_t{0});
    case ql::kValueTypeIndex<TFontSpec>:
      return GetThroughCopy(get, buffer, TFontSpec(u""));
    case ql::kValueTypeIndex<TColourTable>:
      return GetThroughCopy(get, buffer, TColourTable());
    case ql::kValueTypeIndex<TPrinterProperty>:
      return get(static_cast<TPrinterProperty*>(buffer));
    case ql::kValueTypeIndex<TSslCertificateProperty>:
      return get(static_cast<TSslCertificateProperty*>(buffer));
    case ql::kValueTypeIndex<T5250ColourMap>:
      return get(static_cast<T5250ColourMap*>(buffer));
    default:
      return get(TValuePtr());
  }
}

int32_t TPropertySetList::SetValue(std::u16string_view name, int32_t kind, const void* value) {
  if (!value) return TE_INVALID_PARAM;
  const auto set = [&](TConstValuePtr source) {
    return AskSets([&](TPropertySet& target) { return target.SetValue(name, kind, source); });
  };
  switch (ql::ValueTypeIndexOfKind(kind)) {
    case ql::kValueTypeIndex<std::string>: {
      const std::string text(static_cast<const char*>(value));
      return set(&text);
    }
    case ql::kValueTypeIndex<std::u16string>: {
      const std::u16string text(static_cast<const char16_t*>(value));
      return set(&text);
    }
    case ql::kValueTypeIndex<int32_t>:
      return SetThroughCopy(set, value, int32_t{0});
    case ql::kValueTypeIndex<uint32_t>:
      return SetThroughCopy(set, value, uint32_t{0});
    case ql::kValueTypeIndex<bool>:
      return SetThroughCopy(set, value, false);
    case ql::kValueTypeIndex<uint8_t>:
      return SetThroughCopy(set, value, uint8_t{0});
    case ql::kValueTypeIndex<TFontSpec>:
      return SetThroughCopy(set, value, TFontSpec(u""));
    case ql::kValueTypeIndex<TColourTable>:
      return SetThroughCopy(set, value, TColourTable());
    case ql::kValueTypeIndex<TPrinterProperty>:
      return set(static_cast<const TPrinterProperty*>(value));
    case ql::kValueTypeIndex<TSslCertificateProperty>:
      return set(static_cast<const TSslCertificateProperty*>(value));
    case ql::kValueTypeIndex<T5250ColourMap>:
      return set(static_cast<const T5250ColourMap*>(value));
    default:
      return set(TConstValuePtr());
  }
}

int32_t TPropertySetList::GetNames(char16_t* buffer, uint64_t capacity, uint64_t* used) const {
  if (!buffer || capacity == 0) {
    if (used) *used = 0;
    return TE_OK;
  }
  uint64_t remaining = capacity - 1;
  uint64_t total = 0;
  int32_t result = TE_OK;
  for (const TPropertySet* set : sets_) {
    uint64_t written = 0;
    result = set->GetNames(buffer + total, remaining, &written);
    total += written;
    remaining -= written;
    if (result != TE_OK) break;
  }
  buffer[total] = u'\0';
  if (used) *used = total + 1;
  return result;
}

int32_t TPropertySetList::GetStrings(char16_t* buffer, uint64_t capacity, uint64_t* needed) {
  for (TPropertySet* set : sets_) {
    set->SetNotificationMode(kPropModeList);
    if (set->EventSink()) set->EventSink()->GroupBeforeGet();
  }
  uint64_t remaining = buffer && capacity > 0 ? capacity - 1 : 0;
  uint64_t position = 0;
  uint64_t total = 0;
  int32_t result = TE_OK;
  for (TPropertySet* set : sets_) {
    uint64_t need = 0;
    const int32_t answer = set->GetStrings(buffer ? buffer + position : nullptr, remaining, &need);
    total += need;
    if (answer != TE_OK) result = answer;
    if (need <= remaining) {
      position += need;
      remaining -= need;
    } else {
      remaining = 0;
    }
  }
  total += 1;
  if (buffer && result == TE_OK) {
    buffer[position] = u'\0';
  } else {
    result = TE_BUFFTOOSMALL;
  }
  if (needed) *needed = total;
  for (TPropertySet* set : sets_) {
    if (set->EventSink()) set->EventSink()->GroupAfterGet();
  }
  return result;
}

int32_t TPropertySetList::SetStrings(std::u16string_view list) {
  for (TPropertySet* set : sets_) {
    set->SetNotificationMode(kPropModeList);
    if (set->EventSink()) set->EventSink()->GroupBeforeSet();
  }
  for (TPropertySet* set : sets_) set->SetStrings(list);
  for (TPropertySet* set : sets_) {
    if (set->EventSink()) set->EventSink()->GroupAfterSet();
  }
  return TE_OK;
}

int32_t TPropertySetList::GetMetadataXML(char16_t* buffer, uint64_t capacity, uint64_t* needed) const {
  uint64_t remaining = buffer && capacity > 0 ? capacity - 1 : 0;
  uint64_t position = 0;
  uint64_t total = 0;
  int32_t result = TE_OK;
  for (const TPropertySet* set : sets_) {
    uint64_t size = 0;
    result = set->WriteMetadataXML(buffer ? buffer + position : nullptr, remaining, &size);
    const uint64_t length = size - 1;
    if (result == TE_BUFFTOOSMALL) {
      remaining = 0;
    } else {
      position += length;
      remaining -= length;
    }
    total += length;
  }
  if (remaining != 0) {
    buffer[position] = u'\0';
    total += 1;
  }
  if (needed) *needed = total + kMetadataMargin;
  return result;
}

}  // namespace ql
