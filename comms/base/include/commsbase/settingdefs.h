// Builders of the property definitions of a comms module's settings: each
// kept in the set's first storage group, shown on a dialog page with its
// description.
#pragma once

#include <cstdint>

#include "framework/propertydef.h"

namespace ql::comms {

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

}  // namespace ql::comms
