// Builders of the rows of a property table: each makes a setting of one
// kind, shown on a dialog page with its description (Text, Flag, Number and
// the choices among labels, the character sets …), and the adjusters after
// them add what some rows have beyond that (the storage group, metadata,
// labels of a number).
#pragma once

#include <cstdint>

#include "framework/propertydef.h"

namespace ql {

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

// A text chosen from the list of texts the set gives at run time.
constexpr TPropertyDef TextChoice(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                                  const char16_t* dialogGroup, const char16_t* description) {
  return Setting(name, id, kPropWideText, u"stringset", member, dialogGroup, description);
}

// A file's path; the filter of the file dialog ("Log files (*.log)|*.log").
constexpr TPropertyDef FilePath(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                                const char16_t* dialogGroup, const char16_t* description, const char16_t* filter) {
  TPropertyDef definition = Setting(name, id, kPropWideText, u"filepath", member, dialogGroup, description);
  definition.values = filter;
  return definition;
}

// A folder's path.
constexpr TPropertyDef Directory(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                                 const char16_t* dialogGroup, const char16_t* description) {
  return Setting(name, id, kPropWideText, u"directory", member, dialogGroup, description);
}

// The module's character sets (kind 999, no member): the names of its sets
// where the table gives them, else the set fills them in.
constexpr TPropertyDef CharacterSets(const char16_t* name, int32_t id, const char16_t* dialogGroup,
                                     const char16_t* description, const char16_t* setNames = nullptr) {
  TPropertyDef definition = Setting(name, id, kPropCharSetList, u"charmaps", {}, dialogGroup, description);
  definition.strings = setNames;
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

// A number chosen among labels, kept as an integer.
constexpr TPropertyDef NumberChoice(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                                    const char16_t* dialogGroup, const char16_t* description, const char16_t* labels,
                                    const char16_t* values = nullptr) {
  return WithChoices(Setting(name, id, kPropInteger, u"set", member, dialogGroup, description), labels, values);
}

// Kept in the storage group given.
constexpr TPropertyDef InGroup(TPropertyDef definition, int32_t group) {
  definition.group = group;
  return definition;
}

// Kept in the file as the store flags say (not loaded, not saved, the text
// C-escaped …).
constexpr TPropertyDef WithStorage(TPropertyDef definition, uint32_t storeFlags) {
  definition.storeFlags = storeFlags;
  return definition;
}

constexpr TPropertyDef WithMetadata(TPropertyDef definition, uint32_t metadataFlags) {
  definition.metadataFlags = metadataFlags;
  return definition;
}

// Not shown by the configuration dialogs.
constexpr TPropertyDef Hidden(TPropertyDef definition) { return WithMetadata(definition, kPropMetaHidden); }

}  // namespace property

}  // namespace ql
