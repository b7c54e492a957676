// The property messages every module answers at its message export
// (api/modulemessages.h), carried out on the module's property-set list: a
// value read and written, a kind, the names, the entries read and applied,
// the metadata.
#pragma once

#include <cstdint>

#include "framework/propertysetlist.h"

namespace ql {

// True for the seven property messages.
bool IsPropertyMessage(uint32_t id);
// The sets' answer to a property message and its record: TE_INVALID_PARAM
// without a record, TE_UNKNOWN_MSG for a number that is no property message.
int32_t AnswerPropertyMessage(TPropertySetList& sets, uint32_t id, void* record);

}  // namespace ql
