// What the block-mode store's operations answer.
#pragma once

#include <cstdint>

namespace ql::block {

inline constexpr int32_t kStoreOk = 0;
// Memory could not be had, or a position lies outside the window.
inline constexpr int32_t kStoreFailed = 10;
// Protection, or the lack of an unprotected field, refused the operation.
inline constexpr int32_t kStoreRefused = 20;
// A character stays unwritten because the scroll it needed was refused.
inline constexpr int32_t kStoreUnwritten = 2;
// A field left without the data its properties ask for: a must-enter field
// holds only blanks, a must-fill field has a blank.
inline constexpr int32_t kFieldMustEnter = 10;
inline constexpr int32_t kFieldMustFill = 11;
// A typed character the field's type refuses (CheckFieldEntry): a letter
// field, a letter or digit field, a numeric field with letters, a digit
// field, a numeric field.
inline constexpr int32_t kEntryLettersOnly = 6;
inline constexpr int32_t kEntryLettersDigits = 7;
inline constexpr int32_t kEntryNumericLetters = 8;
inline constexpr int32_t kEntryDigitsOnly = 9;
inline constexpr int32_t kEntryNumericOnly = 12;

}  // namespace ql::block
