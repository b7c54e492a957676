// The definition records of property sets: value kinds, flags, the typed
// pointers through which a set reaches the members holding its values, and
// the group records of its tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace ql {

struct TFontSpec;
class TPrinterProperty;
class TSslCertificateProperty;
struct TColourTable;
class T5250ColourMap;
class TPropertySet;

// Value kinds.
inline constexpr int32_t kPropInteger = 0;
inline constexpr int32_t kPropNarrowText = 1;
inline constexpr int32_t kPropWideText = 2;
inline constexpr int32_t kPropBoolean = 3;
inline constexpr int32_t kPropEnumeration = 4;
inline constexpr int32_t kPropColour = 5;
inline constexpr int32_t kPropUnsigned = 6;
inline constexpr int32_t kPropLong = 7;
inline constexpr int32_t kPropUnsignedLong = 8;
inline constexpr int32_t kPropFont = 9;
inline constexpr int32_t kPropPrinter = 10;
inline constexpr int32_t kPropByte = 11;
inline constexpr int32_t kPropSslCertificate = 995;
inline constexpr int32_t kPropSshKeyFile = 996;
inline constexpr int32_t kPropColourTable = 997;
inline constexpr int32_t kProp5250ColourMap = 998;
inline constexpr int32_t kPropCharSetList = 999;
inline constexpr int32_t kPropCustom = 1000;

// The two text kinds.
constexpr bool IsTextKind(int32_t kind) { return kind == kPropNarrowText || kind == kPropWideText; }

// Notify flags: which event-sink operations a single-property access calls.
inline constexpr uint32_t kPropNotifyBeforeGet = 0x1;
inline constexpr uint32_t kPropNotifyAfterGet = 0x2;
inline constexpr uint32_t kPropNotifyBeforeSet = 0x4;
inline constexpr uint32_t kPropNotifyAfterSet = 0x8;

// Store flags: how a property is persisted.
inline constexpr uint32_t kPropStoreMarked = 0x1;
inline constexpr uint32_t kPropStoreHex = 0x2;
inline constexpr uint32_t kPropStoreNotLoaded = 0x8;
inline constexpr uint32_t kPropStoreNotSaved = 0x10;
inline constexpr uint32_t kPropStoreEscaped = 0x20;
inline constexpr uint32_t kPropStoreScrambled = 0x40;

// Metadata flags: how the configuration dialogs and the lists treat it.
inline constexpr uint32_t kPropMetaReadOnly = 0x1;
inline constexpr uint32_t kPropMetaHidden = 0x2;
inline constexpr uint32_t kPropMetaPassword = 0x4;
inline constexpr uint32_t kPropMetaMacroAssist = 0x8;
inline constexpr uint32_t kPropMetaEmulationKeys = 0x10;
inline constexpr uint32_t kPropMetaNotListed = 0x20;

// A pointer to a value of one of the member types of the kinds: int32_t
// (kinds 0, 4, 7), uint32_t (5, 6, 8), bool (3), uint8_t (11), narrow text
// (1), wide text (2, 996) and the value objects (9, 10, 995, 997, 998).
// Kinds 999 and 1000 have no member type and hold no alternative.
using TValuePtr = std::variant<std::monostate, int32_t*, uint32_t*, bool*, uint8_t*, std::string*, std::u16string*,
                               TFontSpec*, TPrinterProperty*, TSslCertificateProperty*, TColourTable*, T5250ColourMap*>;
using TConstValuePtr =
    std::variant<std::monostate, const int32_t*, const uint32_t*, const bool*, const uint8_t*, const std::string*,
                 const std::u16string*, const TFontSpec*, const TPrinterProperty*, const TSslCertificateProperty*,
                 const TColourTable*, const T5250ColourMap*>;


// The alternative of TValuePtr and TConstValuePtr that points to a T.
template <typename T>
inline constexpr size_t kValueTypeIndex = TValuePtr(std::in_place_type<T*>, nullptr).index();

// The alternative that holds the member type of a kind; 0 (no alternative)
// for the kinds without one and for unknown kinds.
constexpr size_t ValueTypeIndexOfKind(int32_t kind) {
  switch (kind) {
    case kPropInteger:
    case kPropEnumeration:
    case kPropLong:
      return kValueTypeIndex<int32_t>;
    case kPropColour:
    case kPropUnsigned:
    case kPropUnsignedLong:
      return kValueTypeIndex<uint32_t>;
    case kPropBoolean:
      return kValueTypeIndex<bool>;
    case kPropByte:
      return kValueTypeIndex<uint8_t>;
    case kPropNarrowText:
      return kValueTypeIndex<std::string>;
    case kPropWideText:
    case kPropSshKeyFile:
      return kValueTypeIndex<std::u16string>;
    case kPropFont:
      return kValueTypeIndex<TFontSpec>;
    case kPropPrinter:
      return kValueTypeIndex<TPrinterProperty>;
    case kPropSslCertificate:
      return kValueTypeIndex<TSslCertificateProperty>;
    case kPropColourTable:
      return kValueTypeIndex<TColourTable>;
    case kProp5250ColourMap:
      return kValueTypeIndex<T5250ColourMap>;
    default:
      return 0;
  }
}

// True when the pointer holds the member type of the kind and is not null.
bool PointsToKind(const TConstValuePtr& value, int32_t kind);

TConstValuePtr AsConst(const TValuePtr& value);

// How a set reaches the member that holds a property's value, and the type
// of that member (0 for none). Made by ql::PropertyMember.
struct TPropertyMemberAccessor {
  TValuePtr (*resolve)(TPropertySet& set) = nullptr;
  size_t typeIndex = 0;
};

template <typename MemberPointer>
struct MemberPointerTraits;
template <typename Class, typename Member>
struct MemberPointerTraits<Member Class::*> {
  using ClassType = Class;
  using MemberType = Member;
};

template <auto Member>
TValuePtr ResolvePropertyMember(TPropertySet& set) {
  using Traits = MemberPointerTraits<decltype(Member)>;
  return &(static_cast<typename Traits::ClassType&>(set).*Member);
}

// The accessor of a data member of a class derived from TPropertySet, for
// its definition table: ql::PropertyMember<&TMySettings::port_>.
template <auto Member>
inline constexpr TPropertyMemberAccessor PropertyMember{
    &ResolvePropertyMember<Member>,
    kValueTypeIndex<typename MemberPointerTraits<decltype(Member)>::MemberType>};

// One property of a set. A set's static table lists its definitions and ends
// at the first record without a name; the set copies the table and fills in
// `value` with the address of the member that `member` names. Every text may
// be null or empty, both meaning none.
struct TPropertyDef {
  // Unique within the set; looked up without regard to case.
  const char16_t* name = nullptr;
  int32_t kind = kPropInteger;
  // The number handed to the event sink; unique within the set.
  int32_t id = 0;
  // Index into the set's group list: the section the property is kept in.
  int32_t group = 0;
  TPropertyMemberAccessor member = {};
  // Null in a table; the member in a set's definition list.
  TValuePtr value = {};
  uint32_t notifyFlags = 0;
  uint32_t storeFlags = 0;
  uint32_t metadataFlags = 0;
  // The kind as the configuration dialogs know it ("string", "bool", "set",
  // "filepath" …, or a class name for a custom kind).
  const char16_t* typeName = nullptr;
  // Comma-separated labels of a "set"; for kind 999 the comma-separated
  // names of the character sets.
  const char16_t* strings = nullptr;
  // Comma-separated values of a "set" in label order; for "filepath" the
  // file-dialog filter ("Config files (*.qlc)|*.qlc").
  const char16_t* values = nullptr;
  const char16_t* min = nullptr;
  const char16_t* max = nullptr;
  // Dotted path of the dialog page that shows the property.
  const char16_t* dialogGroup = nullptr;
  // Longest text the dialogs accept; 0 means no limit.
  int32_t maxLength = 0;
  const char16_t* description = nullptr;
  const char16_t* helpFile = nullptr;
  const char16_t* helpId = nullptr;
};

// The first definition of a table (up to its first record without a name)
// whose member does not fit its kind: a kind with a member type needs an
// accessor of exactly that type, kinds 999 and 1000 none. Null when all fit;
// a table can be checked with static_assert(!ql::FirstMisfitDefinition(…)).
constexpr const TPropertyDef* FirstMisfitDefinition(std::span<const TPropertyDef> table) {
  for (const TPropertyDef& definition : table) {
    if (!definition.name) break;
    if (definition.member.typeIndex != ValueTypeIndexOfKind(definition.kind)) return &definition;
  }
  return nullptr;
}

// The record of the size check of a property query.
struct TPropertyInfo {
  int32_t size;  // 8
  int32_t kind;
};
static_assert(sizeof(TPropertyInfo) == 8);
static_assert(offsetof(TPropertyInfo, kind) == 4);

// A group of a set's table: a fixed key and the section it starts with.
struct TPropertyGroupDef {
  const char16_t* key;
  const char16_t* section;
};

// A group of a set: its key and the section (INI section or registry key)
// its properties are kept in.
struct TPropertyGroup {
  const char16_t* key;
  std::u16string section;
};

// A page of the configuration dialogs, for the metadata XML.
struct TPropertyDialogGroup {
  const char16_t* name;
  uint8_t expanded;
  uint8_t hidden;
  const char16_t* helpFile;
  const char16_t* helpId;
};

}  // namespace ql
