// Records of the module messages an emulation module answers (EmMessage):
// little-endian, pointers 8 bytes wide, size word first where there is one.
#pragma once

#include <cstddef>
#include <cstdint>

// Module message ids answered by the base.
inline constexpr uint32_t kEmMsgPropGetValue = 94;
inline constexpr uint32_t kEmMsgPropSetValue = 95;
inline constexpr uint32_t kEmMsgPropGetInfo = 96;
inline constexpr uint32_t kEmMsgPropGetNames = 97;
inline constexpr uint32_t kEmMsgPropGetStrings = 98;
inline constexpr uint32_t kEmMsgPropSetStrings = 99;
inline constexpr uint32_t kEmMsgPropGetMetadata = 101;
inline constexpr uint32_t kEmMsgPreInitialise = 2070;
inline constexpr uint32_t kEmMsgGetMessageText = 8196;
inline constexpr uint32_t kEmMsgGetModuleWord = 8204;
inline constexpr uint32_t kEmMsgReadModuleSection = 8394;
inline constexpr uint32_t kEmMsgSelectCharMapSet = 8395;
inline constexpr uint32_t kEmMsgGetVersion = 8396;
inline constexpr uint32_t kEmMsgCharMapXml = 8437;
inline constexpr uint32_t kEmMsgReloadCharMaps = 8438;
inline constexpr uint32_t kEmMsgDeleteCharMapSet = 8439;
inline constexpr uint32_t kEmMsgCreateCharMapSet = 8440;

// 94: read a property.
struct EmPropGetValueRecord {
  int32_t size;  // 40
  const char16_t* name;
  int32_t kind;
  void* value;
  uint64_t valueSize;  // in: the buffer's size or 0; out: the size needed
};
static_assert(sizeof(EmPropGetValueRecord) == 40);
static_assert(offsetof(EmPropGetValueRecord, kind) == 16);

// 95: write a property.
struct EmPropSetValueRecord {
  int32_t size;
  const char16_t* name;
  int32_t kind;
  const void* value;
};
static_assert(sizeof(EmPropSetValueRecord) == 32);

// 96: a property's kind.
struct EmPropGetInfoRecord {
  int32_t size;  // 24
  const char16_t* name;
  void* info;  // a TPropertyInfo
};
static_assert(sizeof(EmPropGetInfoRecord) == 24);

// 97, 98 and 101: a list into a wide buffer; 99: a list to apply.
struct EmPropListRecord {
  int32_t size;  // 32
  char16_t* buffer;
  uint64_t capacity;  // characters
  uint64_t needed;    // written by the module
};
static_assert(sizeof(EmPropListRecord) == 32);

// 8394: read the module-word section of a file. The text field, `offset`
// characters from the record's start, holds the file path and receives the
// reply.
struct EmReadSectionRecord {
  int32_t offset;
  int32_t status;
  int64_t length;
};
static_assert(sizeof(EmReadSectionRecord) == 16);

// 8437: a character-map request in XML.
struct EmCharMapXmlRecord {
  int32_t size;  // 48
  const char16_t* request;
  char16_t* reply;
  uint64_t replyCapacity;  // characters
  uint64_t replyLength;    // out: characters with the terminating zero
  uint64_t unused;
};
static_assert(sizeof(EmCharMapXmlRecord) == 48);
static_assert(offsetof(EmCharMapXmlRecord, replyLength) == 32);

// 8440: create a character-map set, optionally as a copy of another.
struct EmCreateCharMapSetRecord {
  int32_t status;  // out: 0, 1 name taken, 2 name with a bracket, 3 no such set to copy
  const char16_t* name;
  const char16_t* copyOf;  // null or empty: none
};
static_assert(sizeof(EmCreateCharMapSetRecord) == 24);
