// The one-dimensional arrays the members exchange with their callers in
// variants: the check an array passes before a member touches its data,
// and the arrays a member hands out.
#pragma once

#include <cstdint>
#include <span>

#include "automation/automation.h"

namespace ql::automation {

// Whether the variant carries an array of at least `needed` elements of
// the type: 0; 20 for a needed count below 0, 570 for a variant without
// VT_ARRAY, 560 for elements of another type (VT_BYREF aside), 580 for an
// array with fewer elements (from its lower bound to its upper bound).
int32_t CheckVariantArray(const VARIANT& variant, VARTYPE elementType, int64_t needed);
// The array the variant carries, itself or through its reference; null
// for none.
SAFEARRAY* ArrayOf(const VARIANT& variant);

// An array variant of the values, from index 0; false (the variant left
// empty) when the array cannot be made.
bool MakeArray(VARIANT& variant, std::span<const uint32_t> values);
bool MakeArray(VARIANT& variant, std::span<const uint16_t> values);
bool MakeArray(VARIANT& variant, std::span<const uint8_t> values);
// VT_ARRAY | VT_BSTR of copies of the texts; a null text gives a null BSTR.
bool MakeArray(VARIANT& variant, std::span<const char16_t* const> texts);

}  // namespace ql::automation
