// The language's own library of built-ins, one per script task: text and
// numbers, pattern matching, file channels and dates. It needs nothing of
// the kernel; the engine's dispatch hands it every id it does not serve
// itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "script/filechannels.h"
#include "script/scriptclock.h"
#include "script/scripttask.h"

namespace ql::script {

// The generator behind Rnd, of the task's own: 0 to 32767, seeded with 1.
class ScriptRandom {
 public:
  void Seed(uint32_t seed) { state_ = seed; }
  int32_t Next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int32_t>((state_ / 65536u) % 32768u);
  }

 private:
  uint32_t state_ = 1;
};

class LanguageLibrary {
 public:
  // arguments: what GetArgs answers; directory: the task's first current
  // directory (the process's when empty); clock: the wall clock when null.
  explicit LanguageLibrary(std::string arguments = {}, std::string directory = {},
                           std::shared_ptr<const ScriptClock> clock = nullptr);

  // Runs built-in id on the task; false when the id is not the library's.
  bool Call(TScriptTask& task, int32_t id);

  ChannelTable& Channels() { return channels_; }
  // The rules of a script the host started: files only inside the folder
  // (the user's documents), and no environment variables (Environ answers
  // the empty text and raises error 5).
  void KeepHostRules(const std::string& folder);

 private:
  bool CallText(TScriptTask& task, int32_t id);
  bool CallNumber(TScriptTask& task, int32_t id);
  bool CallDate(TScriptTask& task, int32_t id);

  std::string arguments_;
  std::shared_ptr<const ScriptClock> clock_;
  ScriptRandom random_;
  ChannelTable channels_;
  bool hostRules_ = false;
};

}  // namespace ql::script
