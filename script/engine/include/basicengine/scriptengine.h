// The engine's process-wide state: its table of open scripts. A script's
// handle is the address of its task; a slot emptied by a cancel is taken
// by the next script opened, and slots are never removed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "basicengine/basictask.h"

namespace ql::basic {

class ScriptEngine {
 public:
  // The task's handle, after putting it into the first empty slot.
  void* Add(std::unique_ptr<TScriptTask> task);
  // The task of a handle, null for one not in the table.
  TScriptTask* Find(void* handle) const;
  // Destroys the task and empties its slot; a task inside its own slice
  // is destroyed when the slice returns.
  void Cancel(void* handle);
  // One slice of the task, and its destruction when cancelled meanwhile.
  int32_t RunSlice(TScriptTask& task);
  // Messages 2000, 2001 and 2002.
  void Answer(TScriptTask& task, uint32_t message, void* record) const;
  size_t SlotCount() const { return slots_.size(); }

 private:
  struct Slot {
    std::unique_ptr<TScriptTask> task;
    bool cancelled = false;
  };
  Slot* SlotOf(const void* handle);

  std::vector<Slot> slots_;
};

}  // namespace ql::basic
