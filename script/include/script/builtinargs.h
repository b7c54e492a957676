// The argument list of a built-in with a variable number of arguments: per
// argument a kind word (1 String, 2 Integer, plus 0x80 for a variable
// passed by reference, whose cell number the slot then holds) and its
// value. The list owns the strings of its String slots.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "script/scriptstring.h"

namespace ql::script {

class BuiltinArgList {
 public:
  static constexpr int32_t kByReference = 0x80;

  BuiltinArgList() = default;
  ~BuiltinArgList();
  BuiltinArgList(const BuiltinArgList&) = delete;
  BuiltinArgList& operator=(const BuiltinArgList&) = delete;
  BuiltinArgList(BuiltinArgList&& other) noexcept;
  BuiltinArgList& operator=(BuiltinArgList&&) = delete;

  int32_t Count() const { return static_cast<int32_t>(kinds_.size()); }
  int32_t KindWord(int32_t index) const { return kinds_[index]; }
  bool IsText(int32_t index) const { return kinds_[index] == 1; }
  std::string_view Text(int32_t index) const { return IsText(index) ? TextOf(slots_[index].text) : std::string_view(); }
  // The Integer value or cell number of a slot that is not text.
  int32_t Whole(int32_t index) const { return IsText(index) ? 0 : slots_[index].whole; }

  void Append(int32_t kind) {
    kinds_.push_back(kind);
    slots_.push_back({});
  }
  void SetText(int32_t index, ScriptString* text) { slots_[index].text = text; }
  void SetWhole(int32_t index, int32_t value) { slots_[index].whole = value; }

 private:
  union Slot {
    int32_t whole;
    ScriptString* text = nullptr;
  };

  std::vector<int32_t> kinds_;
  std::vector<Slot> slots_;
};

}  // namespace ql::script
