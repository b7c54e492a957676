// The run time's counted 8-bit string: one heap block holding the byte
// count, the bytes and a terminating zero. Every string has exactly one
// owner (a variable, a stack slot, a Variant); copying duplicates the block.
#pragma once

#include <cstdint>
#include <string_view>

#include "script/scriptfaults.h"

namespace ql::script {

class ScriptString {
 public:
  // Null, after the fatal "insufficient memory", when no block is had.
  static ScriptString* Create(ScriptFaults& faults, std::string_view text);
  static ScriptString* Concat(ScriptFaults& faults, std::string_view left, std::string_view right);
  // Releases the block; null is allowed.
  static void Release(ScriptString* string);
  // Makes *target hold text, resizing its block when the length differs
  // (creating one when *target is null). A failed resize keeps the old text.
  static void Assign(ScriptFaults& faults, ScriptString*& target, std::string_view text);

  uint32_t Length() const { return count_; }
  const char* Data() const { return reinterpret_cast<const char*>(this) + sizeof(count_); }
  std::string_view View() const { return {Data(), count_}; }

 private:
  ScriptString() = default;
  char* Bytes() { return reinterpret_cast<char*>(this) + sizeof(count_); }

  uint32_t count_ = 0;
};

// The text of a string, empty for null.
inline std::string_view TextOf(const ScriptString* string) { return string ? string->View() : std::string_view(); }

// Byte-wise, case-sensitive comparison: -1, 0 or 1.
int CompareScriptText(std::string_view left, std::string_view right);

}  // namespace ql::script
