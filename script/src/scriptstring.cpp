/*
 * Keeps script strings as counted, zero-terminated blocks and charges each one against a space
 * limit shared by the whole process. The limit is checked first, the allocation follows, and
 * g_inUse grows only once that has succeeded. Release gives back the BlockSize worked out from
 * count_, so count_ has to match what was charged.
 */
#include "script/scriptstring.h"

#include <atomic>
#include <cstring>
#include <new>

namespace ql::script {
namespace {

// Block size: the count, the bytes and the terminating zero.
uint64_t BlockSize(size_t length) { return sizeof(uint32_t) + uint64_t{length} + 1; }

std::atomic<uint64_t> g_space{ScriptString::kDefaultSpace};
std::atomic<uint64_t> g_inUse{0};

// Whether a block can grow by the bytes: error 14 when not.
bool Grows(ScriptFaults& faults, uint64_t bytes) {
  const uint64_t space = g_space.load(std::memory_order_relaxed);
  const uint64_t used = g_inUse.load(std::memory_order_relaxed);
  // SetSpace can lower the limit below what is in use; testing that first keeps the unsigned
  // subtraction from wrapping.
  if (used <= space && bytes <= space - used) return true;
  faults.RaiseError(kErrorOutOfStringSpace);
  return false;
}

}  // namespace

bool ScriptString::Fits(ScriptFaults& faults, size_t length) {
  if (length > kMaxLength) {
    faults.RaiseError(kErrorOutOfStringSpace);
    return false;
  }
  return Grows(faults, BlockSize(length));
}

void ScriptString::SetSpace(uint64_t bytes) { g_space.store(bytes, std::memory_order_relaxed); }

uint64_t ScriptString::Space() { return g_space.load(std::memory_order_relaxed); }

uint64_t ScriptString::SpaceInUse() { return g_inUse.load(std::memory_order_relaxed); }

ScriptString* ScriptString::Create(ScriptFaults& faults, std::string_view text) {
  return Concat(faults, text, {});
}

ScriptString* ScriptString::Concat(ScriptFaults& faults, std::string_view left, std::string_view right) {
  // Checked before anything is had, so that a doubling loop stops at the
  // bounds instead of at the system's memory.
  if (!Fits(faults, left.size() + right.size())) return nullptr;
  void* block = ScriptAllocate(faults, BlockSize(left.size() + right.size()));
  if (!block) return nullptr;
  g_inUse.fetch_add(BlockSize(left.size() + right.size()), std::memory_order_relaxed);
  ScriptString* string = new (block) ScriptString;
  string->count_ = static_cast<uint32_t>(left.size() + right.size());
  // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!left.empty()) std::memcpy(string->Bytes(), left.data(), left.size());
  if (!right.empty()) std::memcpy(string->Bytes() + left.size(), right.data(), right.size());
  string->Bytes()[string->count_] = 0;
  return string;
}

void ScriptString::Release(ScriptString* string) {
  if (!string) return;
  // The count lies inside the block, so the charge is worked out before the block is freed.
  g_inUse.fetch_sub(BlockSize(string->count_), std::memory_order_relaxed);
  ScriptFree(string);
}

void ScriptString::Assign(ScriptFaults& faults, ScriptString*& target, std::string_view text) {
  if (!target) {
    target = Create(faults, text);
    return;
  }
  // An equal length keeps the block and its charge and only overwrites the bytes.
  if (target->count_ != text.size()) {
    // The text may lie inside the block that moves: keep a copy first.
    if (text.data() >= target->Data() && text.data() < target->Data() + target->count_ + 1) {
      ScriptString* copy = Create(faults, text);
      if (!copy) return;
      Release(target);
      target = copy;
      return;
    }
    const uint64_t before = BlockSize(target->count_);
    const uint64_t after = BlockSize(text.size());
    if (text.size() > kMaxLength) {
      faults.RaiseError(kErrorOutOfStringSpace);
      return;
    }
    // Only the difference is checked: going from 3 to 6 characters takes the block from 8 to 11
    // bytes, so 3 more must fit.
    if (after > before && !Grows(faults, after - before)) return;
    void* resized = ScriptResize(faults, target, after);
    if (!resized) return;
    if (after > before)
      g_inUse.fetch_add(after - before, std::memory_order_relaxed);
    else
      g_inUse.fetch_sub(before - after, std::memory_order_relaxed);
    target = static_cast<ScriptString*>(resized);
    target->count_ = static_cast<uint32_t>(text.size());
  }
  // With an equal length the text may still be the target's own bytes, hence memmove.
  if (!text.empty()) std::memmove(target->Bytes(), text.data(), text.size());
  target->Bytes()[target->count_] = 0;
}

int CompareScriptText(std::string_view left, std::string_view right) {
  // Bytes compare as unsigned values, and a prefix sorts before the longer text.
  const int result = left.compare(right);
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

}  // namespace ql::script
