// Properties by name: the kernel's property sets answer first, then the
// comms, emulation and file-transfer modules, unless a prefix on the name
// picks one of them.
#include <array>
#include <string>

#include "api/modulemessages.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "framework/stringconv.h"
#include "framework/tracetext.h"
#include "runtime/tracegroups.h"
#include "session/session.h"
#include "text/utf16.h"

namespace ql {

namespace {

struct Prefix {
  std::u16string_view text;
  TSession::PropertyOwner owner;
};

constexpr std::array<Prefix, 4> kPrefixes = {{
    {u"kernel.", TSession::kKernelOwner},
    {u"comms.", TSession::kCommsOwner},
    {u"emulation.", TSession::kEmulationOwner},
    {u"filetransfer.", TSession::kFileTransferOwner},
}};

constexpr std::array<TSession::PropertyOwner, 3> kModules = {TSession::kCommsOwner, TSession::kEmulationOwner,
                                                              TSession::kFileTransferOwner};

bool AsksKernel(TSession::PropertyOwner owner) {
  return owner == TSession::kAnyOwner || owner == TSession::kKernelOwner;
}

bool AsksModule(TSession::PropertyOwner owner, TSession::PropertyOwner module) {
  return owner == TSession::kAnyOwner || owner == module;
}

// Module kinds of PropSetStrings that go to the kernel's sets: the kernel
// (0) and the configuration elements key map, colour map, printer and mouse
// map.
bool IsKernelListKind(int32_t kind) { return kind == 0 || kind == 100 || kind == 101 || kind == 102 || kind == 104; }
// Hotspots: accepted, nothing to set.
constexpr int32_t kHotspotListKind = 103;

}  // namespace

TSession::PropertyOwner TSession::GetPropertyPrefixKind(std::u16string& name) {
  if (name.find(u'.') == std::u16string::npos) return kAnyOwner;
  for (const Prefix& prefix : kPrefixes) {
    if (ql::StartsWithNoCase(name, prefix.text)) {
      name.erase(0, prefix.text.size());
      return prefix.owner;
    }
  }
  return kAnyOwner;
}

int64_t TSession::PropGetValue(std::u16string name, int32_t kind, void* buffer, uint64_t* size) {
  const PropertyOwner owner = GetPropertyPrefixKind(name);
  if (AsksKernel(owner)) {
    const int32_t result = propertySets_.GetValue(name, kind, buffer, size);
    if (result != TE_UNKNOWN_PROPERTY || owner == kKernelOwner) return result;
  }
  PropertyValueRequest request{};
  request.name = name.c_str();
  request.kind = kind;
  request.value = buffer;
  request.valueSize = size ? *size : 0;
  int64_t result = TE_UNKNOWN_PROPERTY;
  for (const PropertyOwner module : kModules) {
    if (!AsksModule(owner, module)) continue;
    const std::optional<int64_t> answer = AskModule(module, kModuleMsgPropGetValue, &request);
    if (!answer) return TE_NOMODULE;
    result = *answer;
    if (result != TE_UNKNOWN_PROPERTY) break;
  }
  // A module that answered a query for a text's size says what it needs.
  if (result == TE_OK && !buffer && size && IsTextKind(kind)) *size = request.valueSize;
  return result;
}

int64_t TSession::PropSetValue(std::u16string name, int32_t kind, const void* value) {
  const PropertyOwner owner = GetPropertyPrefixKind(name);
  if (AsksKernel(owner)) {
    TracePropertyWrite(name, kind, value);
    const int32_t result = propertySets_.SetValue(name, kind, value);
    if (result != TE_UNKNOWN_PROPERTY || owner == kKernelOwner) return result;
  }
  PropertyValueRequest request{};
  request.name = name.c_str();
  request.kind = kind;
  request.value = const_cast<void*>(value);  // only read
  int64_t result = TE_UNKNOWN_PROPERTY;
  for (const PropertyOwner module : kModules) {
    if (!AsksModule(owner, module)) continue;
    const std::optional<int64_t> answer = AskModule(module, kModuleMsgPropSetValue, &request);
    if (!answer) return TE_NOMODULE;
    result = *answer;
    if (result != TE_UNKNOWN_PROPERTY) break;
  }
  return result;
}

int64_t TSession::PropGetInfo(std::u16string name, TPropertyInfo* info) {
  const PropertyOwner owner = GetPropertyPrefixKind(name);
  if (AsksKernel(owner)) {
    const int32_t result = propertySets_.GetPropertyInfo(name, info);
    if (result != TE_UNKNOWN_PROPERTY || owner == kKernelOwner) return result;
  }
  PropertyInfoRequest request{};
  request.name = name.c_str();
  request.info = info;
  int64_t result = TE_UNKNOWN_PROPERTY;
  for (const PropertyOwner module : kModules) {
    if (!AsksModule(owner, module)) continue;
    // A module without the message, or one that cannot answer it, does not
    // know the name.
    const std::optional<int64_t> answer = AskModule(module, kModuleMsgPropGetInfo, &request);
    if (!answer || *answer == TE_NOMODULE) continue;
    result = *answer;
    if (result != TE_UNKNOWN_PROPERTY) break;
  }
  return result;
}

void TSession::TracePropertyWrite(const std::u16string& name, int32_t kind, const void* value) {
  if (!log_.IsEnabled(2, ql::kTraceProps)) return;
  const TPropertyDef* definition = propertySets_.FindProperty(name);
  char16_t escapedName[kEscapeTraceUnits];
  EscapeTraceText(escapedName, name.c_str(), kEscapeToNul);
  // Passwords are never traced; nor is a value that is not text.
  if (!definition || (definition->metadataFlags & kPropMetaPassword) || !IsTextKind(kind) || !value) {
    log_.Print(2, ql::kTraceProps, u"PropSetValue(Name=%s, Type=%d)", escapedName, kind);
    return;
  }
  const std::u16string text = kind == kPropWideText ? std::u16string(static_cast<const char16_t*>(value))
                                                    : ql::Latin1ToUtf16(static_cast<const char*>(value));
  char16_t escapedValue[kEscapeTraceUnits];
  EscapeTraceText(escapedValue, text.c_str(), kEscapeToNul);
  log_.Print(2, ql::kTraceProps, u"PropSetValue(Name=%s, Type=%d, Value=\"%s\")", escapedName, kind, escapedValue);
}

int32_t TSession::AskModuleList(int32_t kind, uint32_t message, char16_t* buffer, uint64_t size, uint64_t* needed) {
  if (kind < kCommsOwner || kind > kFileTransferOwner) return TE_MODULE_INVALID;
  PropertyListRequest request{};
  request.buffer = buffer;
  request.length = size;
  const std::optional<int64_t> answer = AskModule(static_cast<PropertyOwner>(kind), message, &request);
  if (!answer) return TE_NOMODULE;
  if (needed) *needed = request.needed;
  return static_cast<int32_t>(*answer);
}

int32_t TSession::PropGetNames(int32_t kind, char16_t* buffer, uint64_t size, uint64_t* needed) {
  if (kind == kKernelOwner) return propertySets_.GetNames(buffer, size, needed);
  return AskModuleList(kind, kModuleMsgPropGetNames, buffer, size, needed);
}

int32_t TSession::PropGetStrings(int32_t kind, char16_t* buffer, uint64_t size, uint64_t* needed) {
  if (kind == kKernelOwner) return propertySets_.GetStrings(buffer, size, needed);
  return AskModuleList(kind, kModuleMsgPropGetStrings, buffer, size, needed);
}

int32_t TSession::PropSetStrings(int32_t kind, std::u16string_view list) {
  if (IsKernelListKind(kind)) return propertySets_.SetStrings(list);
  if (kind == kHotspotListKind) return TE_OK;
  if (kind < kCommsOwner || kind > kFileTransferOwner) return TE_MODULE_INVALID;
  PropertyListRequest request{};
  request.buffer = const_cast<char16_t*>(list.data());  // only read
  request.length = list.size();
  const std::optional<int64_t> answer = AskModule(static_cast<PropertyOwner>(kind), kModuleMsgPropSetStrings, &request);
  return answer ? static_cast<int32_t>(*answer) : TE_NOMODULE;
}

}  // namespace ql
