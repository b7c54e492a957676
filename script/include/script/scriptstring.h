// The run time's counted 8-bit string: one heap block holding the byte
// count, the bytes and a terminating zero. Every string has exactly one
// owner (a variable, a stack slot, a Variant); copying duplicates the block.
#pragma once

#include <cstdint>
#include <string_view>

#include "script/scripterrors.h"
#include "script/scriptfaults.h"

namespace ql::script {

class ScriptString {
 public:
  // The longest string, in bytes: its length is read as a Long.
  static constexpr size_t kMaxLength = 0x7FFFFFFF;
  // The string space of the engine, all strings of the process together,
  // until a setting says otherwise.
  static constexpr uint64_t kDefaultSpace = uint64_t{256} << 20;

  // Whether a new string of the length fits the bounds; when not, error 14
  // is raised. Whatever builds a long text asks first.
  static bool Fits(ScriptFaults& faults, size_t length);
  static void SetSpace(uint64_t bytes);
  static uint64_t Space();
  // The bytes the strings of the process hold now.
  static uint64_t SpaceInUse();

  // Null, after the fatal "insufficient memory" when no block is had, or
  // after error 14 when the text would pass the bounds.
  static ScriptString* Create(ScriptFaults& faults, std::string_view text);
  static ScriptString* Concat(ScriptFaults& faults, std::string_view left, std::string_view right);
  // Releases the block; null is allowed.
  static void Release(ScriptString* string);
  // Makes *target hold text, resizing its block when the length differs
  // (creating one when *target is null). A failed resize, or one past the
  // bounds (error 14), keeps the old text.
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
