// The messages every kind of module answers at its message export (CmMessage,
// EmMessage, FtMessage), whatever its range: the property messages by which
// a session reads and writes a module's settings, and the host program's
// pre-initialise record. Their records travel by address as lParam (wParam
// 0): packed, little-endian, every field in a 64-bit word of its own, the
// size word first.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kModuleMsgPropGetValue = 94;
inline constexpr uint32_t kModuleMsgPropSetValue = 95;
inline constexpr uint32_t kModuleMsgPropGetInfo = 96;
inline constexpr uint32_t kModuleMsgPropGetNames = 97;
inline constexpr uint32_t kModuleMsgPropGetStrings = 98;
inline constexpr uint32_t kModuleMsgPropSetStrings = 99;
inline constexpr uint32_t kModuleMsgPropGetMetadata = 101;
// The host's PreInitialiseRecord (api/records.h), read as one 64-bit value.
inline constexpr uint32_t kModuleMsgPreInitialise = 2070;

#pragma pack(push, 1)

// 94 and 95: one property's value.
struct PropertyValueRequest {
  int32_t size = sizeof(PropertyValueRequest);
  uint32_t reserved1 = 0;
  const char16_t* name = nullptr;  // without the owner's prefix
  int32_t kind = 0;                // 1 narrow text, 2 wide text, else the member type's kind
  uint32_t reserved2 = 0;
  // 94: the caller's buffer (may be null), written by the module; 95: the
  // value, only read.
  void* value = nullptr;
  // 94: the buffer's size as the caller gave it, 0 without one; the module
  // may write the size it needs. 95: not read.
  uint64_t valueSize = 0;
};
static_assert(sizeof(PropertyValueRequest) == 40);
static_assert(offsetof(PropertyValueRequest, name) == 8);
static_assert(offsetof(PropertyValueRequest, kind) == 16);
static_assert(offsetof(PropertyValueRequest, value) == 24);
static_assert(offsetof(PropertyValueRequest, valueSize) == 32);

// 96: the kind of a property's value.
struct PropertyInfoRequest {
  int32_t size = sizeof(PropertyInfoRequest);
  uint32_t reserved1 = 0;
  const char16_t* name = nullptr;
  void* info = nullptr;  // the caller's TPropertyInfo: size 8, then the kind
};
static_assert(sizeof(PropertyInfoRequest) == 24);
static_assert(offsetof(PropertyInfoRequest, name) == 8);
static_assert(offsetof(PropertyInfoRequest, info) == 16);

// 97, 98 and 101: a list into the caller's wide buffer; 99: a list to
// apply.
struct PropertyListRequest {
  int32_t size = sizeof(PropertyListRequest);
  uint32_t reserved1 = 0;
  char16_t* buffer = nullptr;  // 99: only read
  uint64_t length = 0;         // 97, 98, 101: the buffer's capacity; 99: the list's length (characters)
  uint64_t needed = 0;         // 97, 98, 101: written by the module
};
static_assert(sizeof(PropertyListRequest) == 32);
static_assert(offsetof(PropertyListRequest, buffer) == 8);
static_assert(offsetof(PropertyListRequest, length) == 16);
static_assert(offsetof(PropertyListRequest, needed) == 24);

#pragma pack(pop)
