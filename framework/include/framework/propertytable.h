// A row of a module's property table written in the order the tables read:
// name and id, the member, kind and dialog type, dialog group and text, then
// the metadata and a set's labels and values where a property has them.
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

}  // namespace ql
