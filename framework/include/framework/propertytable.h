// Builders of the rows of a property table. PropertyRow writes a row in the
// order the tables read: name and id, the member, kind and dialog type,
// dialog group and text, then the metadata and a set's labels and values
// where a property has them. The builders in ql::property make a setting of
// one kind shown on a dialog page with its description, and the adjusters
// after them add what some rows have beyond that.
#pragma once

#include <cstdint>

#include "framework/propertydef.h"

namespace ql {

constexpr TPropertyDef PropertyRow(const char16_t* name, int32_t id, TPropertyMemberAccessor member, int32_t kind,
                                   const char16_t* typeName, const char16_t* dialogGroup,
                                   const char16_t* description, uint32_t metadata = 0,
                                   const char16_t* strings = nullptr, const char16_t* values = nullptr) {
  return TPropertyDef{.name = name,
                      .kind = kind,
                      .id = id,
                      .member = member,
                      .metadataFlags = metadata,
                      .typeName = typeName,
                      .strings = strings,
                      .values = values,
                      .dialogGroup = dialogGroup,
                      .description = description};
}

namespace property {

// A setting kept in the set's first storage group.
constexpr TPropertyDef Setting(const char16_t* name, int32_t id, int32_t kind, const char16_t* typeName,
                               TPropertyMemberAccessor member, const char16_t* dialogGroup,
                               const char16_t* description) {
  return {.name = name,
          .kind = kind,
          .id = id,
          .group = 0,
          .member = member,
          .typeName = typeName,
          .dialogGroup = dialogGroup,
          .description = description};
}

constexpr TPropertyDef Text(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                            const char16_t* dialogGroup, const char16_t* description) {
  return Setting(name, id, kPropWideText, u"string", member, dialogGroup, description);
}

constexpr TPropertyDef Flag(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                            const char16_t* dialogGroup, const char16_t* description) {
  return Setting(name, id, kPropBoolean, u"bool", member, dialogGroup, description);
}

constexpr TPropertyDef Number(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                              const char16_t* dialogGroup, const char16_t* description, const char16_t* min = nullptr,
                              const char16_t* max = nullptr) {
  TPropertyDef definition = Setting(name, id, kPropInteger, u"int", member, dialogGroup, description);
  definition.min = min;
  definition.max = max;
  return definition;
}

// The set's labels, and the values they stand for (null: their positions).
constexpr TPropertyDef WithChoices(TPropertyDef definition, const char16_t* labels, const char16_t* values) {
  definition.strings = labels;
  definition.values = values;
  return definition;
}

// A choice among labels.
constexpr TPropertyDef Choice(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                              const char16_t* dialogGroup, const char16_t* description, const char16_t* labels,
                              const char16_t* values = nullptr) {
  return WithChoices(Setting(name, id, kPropEnumeration, u"set", member, dialogGroup, description), labels, values);
}

// Kept in the storage group given.
constexpr TPropertyDef InGroup(TPropertyDef definition, int32_t group) {
  definition.group = group;
  return definition;
}

constexpr TPropertyDef WithMetadata(TPropertyDef definition, uint32_t metadataFlags) {
  definition.metadataFlags = metadataFlags;
  return definition;
}

}  // namespace property

}  // namespace ql
