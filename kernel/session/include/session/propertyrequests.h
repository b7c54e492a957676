// The module messages by which a session asks its comms, emulation and
// file-transfer modules about their properties, and the records they carry
// by address as lParam (wParam 0). The records cross module boundaries:
// little-endian, pointers 8 bytes wide, offsets fixed.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kModuleMsgPropGetValue = 94;
inline constexpr uint32_t kModuleMsgPropSetValue = 95;
inline constexpr uint32_t kModuleMsgPropGetInfo = 96;
inline constexpr uint32_t kModuleMsgPropGetNames = 97;
inline constexpr uint32_t kModuleMsgPropGetStrings = 98;
inline constexpr uint32_t kModuleMsgPropSetStrings = 99;

// 94 and 95: one property's value.
struct PropertyValueRequest {
  int32_t size = sizeof(PropertyValueRequest);
  const char16_t* name;  // without the owner's prefix
  int32_t kind;          // 1 narrow text, 2 wide text, else the member type's kind
  // 94: the caller's buffer (may be null); 95: the value.
  const void* value;
  // 94: the buffer's size as the caller gave it, 0 without one; the module
  // may write the size it needs. 95: not read.
  uint64_t valueSize;
};
static_assert(sizeof(PropertyValueRequest) == 40);
static_assert(offsetof(PropertyValueRequest, name) == 8);
static_assert(offsetof(PropertyValueRequest, kind) == 16);
static_assert(offsetof(PropertyValueRequest, value) == 24);
static_assert(offsetof(PropertyValueRequest, valueSize) == 32);

// 96: the kind of a property's value.
struct PropertyInfoRequest {
  int32_t size = sizeof(PropertyInfoRequest);
  const char16_t* name;
  void* info;  // the caller's 8-byte record: size 8, then the kind
};
static_assert(sizeof(PropertyInfoRequest) == 24);
static_assert(offsetof(PropertyInfoRequest, info) == 16);

// 97 and 98: a list into the caller's wide buffer; 99: a list to apply.
struct PropertyListRequest {
  uint32_t size = sizeof(PropertyListRequest);
  const void* buffer;
  uint64_t length;  // 97, 98: the buffer's size; 99: the list's length
  uint64_t needed;  // 97, 98: written by the module
};
static_assert(sizeof(PropertyListRequest) == 32);
static_assert(offsetof(PropertyListRequest, length) == 16);
