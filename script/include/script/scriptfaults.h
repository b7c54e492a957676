// How the values and the machine report what goes wrong: a numbered run-time
// error, which the script may trap, or a fatal error, which ends the task.
// The script task implements it; heap blocks of the run time are taken
// through it so that a failed allocation ends the script cleanly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ql::script {

class ScriptFaults {
 public:
  virtual void RaiseError(int32_t number) = 0;
  // key: the translation key of the message; empty for the messages that
  // are always English.
  virtual void FatalError(std::string_view key, std::string_view english) = 0;

 protected:
  ~ScriptFaults() = default;
};

// A heap block of the run time: null, after the fatal "insufficient
// memory", when the system cannot supply it.
void* ScriptAllocate(ScriptFaults& faults, size_t bytes);
// Resizes a block of ScriptAllocate; null (the old block kept) on failure.
void* ScriptResize(ScriptFaults& faults, void* block, size_t bytes);
void ScriptFree(void* block);

}  // namespace ql::script
