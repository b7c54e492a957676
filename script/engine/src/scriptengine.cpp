/*
 * Owns the script tasks in a row of slots, with the address of a task serving as its handle, and
 * answers queries about a task. A task cancelled while inside its own slice is marked and stays
 * alive until RunSlice destroys it after the slice has ended. From the mark on, lookups by handle
 * no longer find it. Emptied slots are filled again by Add.
 */
#include "basicengine/scriptengine.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "api/pluginexports.h"
#include "text/utf16.h"

namespace ql::basic {

namespace {

template <typename Record>
void FillRecord(Record* record, const TScriptTask& task) {
  // The caller sets Size beforehand; a record of another layout is left untouched.
  if (!record || record->Size != static_cast<int32_t>(sizeof(Record))) return;
  record->state = task.State();
  record->handle = reinterpret_cast<uintptr_t>(&task);
  using Char = std::remove_reference_t<decltype(record->name[0])>;
  std::basic_string<Char> caption;
  if constexpr (sizeof(Char) == 1)
    caption = task.Caption();
  else
    caption = Latin1ToUtf16(task.Caption());
  // A longer caption is cut to leave room for the zero: a name of 64 elements would take at most
  // 63 characters.
  const size_t length = std::min(caption.size(), std::size(record->name) - 1);
  std::copy_n(caption.begin(), length, record->name);
  record->name[length] = 0;
}

}  // namespace

void* ScriptEngine::Add(std::unique_ptr<TScriptTask> task) {
  void* handle = task.get();
  auto empty = std::find_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return !slot.task; });
  if (empty == slots_.end())
    slots_.push_back({std::move(task), false});
  else
    *empty = {std::move(task), false};
  return handle;
}

ScriptEngine::Slot* ScriptEngine::SlotOf(const void* handle) {
  if (!handle) return nullptr;
  for (Slot& slot : slots_)
    if (slot.task.get() == handle && !slot.cancelled) return &slot;
  return nullptr;
}

TScriptTask* ScriptEngine::Find(void* handle) const {
  Slot* slot = const_cast<ScriptEngine*>(this)->SlotOf(handle);
  return slot ? slot->task.get() : nullptr;
}

void ScriptEngine::Cancel(void* handle) {
  Slot* slot = SlotOf(handle);
  if (!slot) return;
  if (slot->task->InSlice())
    slot->cancelled = true;
  else
    slot->task.reset();
}

int32_t ScriptEngine::RunSlice(TScriptTask& task) {
  const int32_t state = task.RunSlice();
  // The state was taken before this loop, since the task may be gone after it. A task still inside
  // an outer slice is left for that outer call to destroy.
  for (Slot& slot : slots_)
    if (slot.task.get() == &task && slot.cancelled && !task.InSlice()) {
      slot.task.reset();
      slot.cancelled = false;
    }
  return state;
}

void ScriptEngine::Answer(TScriptTask& task, uint32_t message, void* record) const {
  switch (message) {
    case kScriptMsgInfoNarrow: FillRecord(static_cast<ScriptInfoM*>(record), task); break;
    case kScriptMsgInfoWide: FillRecord(static_cast<ScriptInfoW*>(record), task); break;
    case kScriptMsgState:
      if (record) *static_cast<int32_t*>(record) = task.State();
      break;
    case kScriptMsgHasWork:
      if (record) *static_cast<int32_t*>(record) = task.HasWork() ? 1 : 0;
      break;
    case kScriptMsgHostRules:
      // The host rules are kept even when there is no record to confirm it in.
      task.KeepHostRules();
      if (record) *static_cast<int32_t*>(record) = 1;
      break;
    default: break;
  }
}

}  // namespace ql::basic
