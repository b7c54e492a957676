// The scripts a session runs: one record per script that its engine
// accepted, oldest first. The session's poll drives the scripts of the own
// BASIC engine a time slice at a time and asks the other engine, which runs
// its scripts itself, for their states; a script that has finished or was
// cancelled leaves the list at the next poll. Scripts of the disconnect and
// shutdown macros keep the session's sequences waiting while they run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/pluginexports.h"
#include "api/records.h"
#include "session/scriptdll.h"

namespace ql {

struct ScriptRecord {
  uint64_t handle = 0;
  // The caller's description of where the script comes from.
  std::string origin;
  // The resolved path of its file; empty for a script given as text.
  std::string file;
  // The ";"-separated directories of its include files.
  std::string includePath;
  int32_t kind = kScriptKindPlain;
  bool finished = false;
  int32_t engine = ScriptEngines::kBasic;
};

// What the list asks of its session.
class ScriptListOwner {
 public:
  virtual ScriptEngines& Engines() = 0;
  // The number of scripts changed (NEV_SCRIPT).
  virtual void ScriptCountChanged(size_t count) = 0;
  // A script joined the list: its first slice is for the session's window.
  virtual void PostScriptStart(uint64_t handle) = 0;

 protected:
  ~ScriptListOwner() = default;
};

class ScriptList {
 public:
  explicit ScriptList(ScriptListOwner& owner) : owner_(owner) {}

  void Add(int32_t engine, uint64_t handle, std::string origin, std::string file, std::string includePath,
           int32_t kind);
  // One slice of each running script of the BASIC engine, the state of each
  // of the other; the finished and cancelled ones are released and removed.
  // Nothing when called from inside its own slices. True when a script ran
  // its whole slice and has more to run: the poll takes the next at once.
  bool Poll();
  // One slice of the script, whichever its engine (the window's start of a
  // new script): TE_OK, TE_INVALID_HANDLE when no record has the handle.
  int32_t Run(uint64_t handle);
  // Cancels the script, or every one for 0; they leave at the next poll.
  // TE_OK, TE_INVALID_HANDLE for a handle no record has.
  int32_t Cancel(uint64_t handle);
  std::optional<ScriptRecord> Find(uint64_t handle) const;
  // One zeroed record with its size and handle for each of the first
  // records, up to the capacity, filled by the script's engine.
  void GetActiveScriptsW(ScriptInfoW* buffer, size_t capacity);
  void GetActiveScriptsM(ScriptInfoM* buffer, size_t capacity);

  size_t Count() const { return records_.size(); }
  // A call into an engine's slice is in progress: the session may not close
  // under it.
  bool InEngine() const { return busy_ > 0; }
  // A script of the disconnect or of the shutdown macro runs: finished or
  // cancelled ones no longer count, though they are still listed.
  bool DisconnectScriptsRun() const;

 private:
  template <typename Record>
  void FillInfo(Record* buffer, size_t capacity, uint32_t message);
  // Counts the slice as a call in progress.
  int32_t Slice(int32_t engine, uint64_t handle);
  std::optional<size_t> IndexOf(uint64_t handle) const;

  ScriptListOwner& owner_;
  std::vector<ScriptRecord> records_;
  int32_t busy_ = 0;
  bool polling_ = false;
};

}  // namespace ql
