#include "script/scriptstring.h"

#include <cstring>
#include <new>

namespace ql::script {
namespace {

// Block size: the count, the bytes and the terminating zero.
size_t BlockSize(size_t length) { return sizeof(uint32_t) + length + 1; }

}  // namespace

ScriptString* ScriptString::Create(ScriptFaults& faults, std::string_view text) {
  return Concat(faults, text, {});
}

ScriptString* ScriptString::Concat(ScriptFaults& faults, std::string_view left, std::string_view right) {
  void* block = ScriptAllocate(faults, BlockSize(left.size() + right.size()));
  if (!block) return nullptr;
  ScriptString* string = new (block) ScriptString;
  string->count_ = static_cast<uint32_t>(left.size() + right.size());
  if (!left.empty()) std::memcpy(string->Bytes(), left.data(), left.size());
  if (!right.empty()) std::memcpy(string->Bytes() + left.size(), right.data(), right.size());
  string->Bytes()[string->count_] = 0;
  return string;
}

void ScriptString::Release(ScriptString* string) { ScriptFree(string); }

void ScriptString::Assign(ScriptFaults& faults, ScriptString*& target, std::string_view text) {
  if (!target) {
    target = Create(faults, text);
    return;
  }
  if (target->count_ != text.size()) {
    // The text may lie inside the block that moves: keep a copy first.
    if (text.data() >= target->Data() && text.data() < target->Data() + target->count_ + 1) {
      ScriptString* copy = Create(faults, text);
      if (!copy) return;
      Release(target);
      target = copy;
      return;
    }
    void* resized = ScriptResize(faults, target, BlockSize(text.size()));
    if (!resized) return;
    target = static_cast<ScriptString*>(resized);
    target->count_ = static_cast<uint32_t>(text.size());
  }
  if (!text.empty()) std::memmove(target->Bytes(), text.data(), text.size());
  target->Bytes()[target->count_] = 0;
}

int CompareScriptText(std::string_view left, std::string_view right) {
  const int result = left.compare(right);
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

}  // namespace ql::script
