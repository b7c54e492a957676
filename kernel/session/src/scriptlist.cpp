#include "session/scriptlist.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "framework/kernelerrors.h"

namespace ql {

void ScriptList::Add(int32_t engine, uint64_t handle, std::string origin, std::string file, std::string includePath,
                     int32_t kind) {
  records_.push_back({handle, std::move(origin), std::move(file), std::move(includePath), kind, false, engine});
  owner_.ScriptCountChanged(records_.size());
  owner_.PostScriptStart(handle);
}

bool ScriptList::Poll() {
  if (polling_) return false;
  polling_ = true;
  bool work = false;
  // Scripts may join (a chained script) or be cancelled during a slice;
  // only this loop removes records, so an index stays valid.
  for (size_t i = 0; i < records_.size();) {
    if (!records_[i].finished) {
      const int32_t engine = records_[i].engine;
      const uint64_t handle = records_[i].handle;
      const int32_t state = engine == ScriptEngines::kBasic ? Slice(engine, handle)
                                                            : owner_.Engines()[engine].GetScriptState(handle);
      // A script cancelled during its own slice stays finished whatever
      // the slice answered: its engine no longer knows it.
      if (state == kScriptFinished) records_[i].finished = true;
      if (engine == ScriptEngines::kBasic && !records_[i].finished && state == kScriptRunning) {
        int32_t more = 0;
        owner_.Engines()[engine].SendMessage(handle, kScriptMsgHasWork, 0, &more);
        if (more == 1) work = true;
      }
    }
    if (!records_[i].finished) {
      ++i;
      continue;
    }
    const ScriptRecord removed = std::move(records_[i]);
    records_.erase(records_.begin() + static_cast<ptrdiff_t>(i));
    owner_.Engines()[removed.engine].CancelScript(removed.handle);
    owner_.ScriptCountChanged(records_.size());
  }
  polling_ = false;
  return work;
}

int32_t ScriptList::Run(uint64_t handle) {
  const std::optional<size_t> index = IndexOf(handle);
  if (!index) return TE_INVALID_HANDLE;
  Slice(records_[*index].engine, handle);
  return TE_OK;
}

int32_t ScriptList::Cancel(uint64_t handle) {
  if (handle != 0 && !IndexOf(handle)) return TE_INVALID_HANDLE;
  // By handle: an engine's cancel may come back into the list.
  std::vector<std::pair<int32_t, uint64_t>> cancelled;
  for (ScriptRecord& record : records_) {
    if (record.finished || (handle != 0 && record.handle != handle)) continue;
    record.finished = true;
    cancelled.emplace_back(record.engine, record.handle);
  }
  for (const auto& [engine, script] : cancelled) owner_.Engines()[engine].CancelScript(script);
  return TE_OK;
}

std::optional<ScriptRecord> ScriptList::Find(uint64_t handle) const {
  const std::optional<size_t> index = IndexOf(handle);
  if (!index) return std::nullopt;
  return records_[*index];
}

void ScriptList::GetActiveScriptsW(ScriptInfoW* buffer, size_t capacity) {
  FillInfo(buffer, capacity, kScriptMsgInfoWide);
}

void ScriptList::GetActiveScriptsM(ScriptInfoM* buffer, size_t capacity) {
  FillInfo(buffer, capacity, kScriptMsgInfoNarrow);
}

template <typename Record>
void ScriptList::FillInfo(Record* buffer, size_t capacity, uint32_t message) {
  const size_t count = std::min(capacity, records_.size());
  for (size_t i = 0; i < count; ++i) {
    std::memset(&buffer[i], 0, sizeof buffer[i]);
    buffer[i].Size = sizeof(Record);
    buffer[i].handle = records_[i].handle;
    owner_.Engines()[records_[i].engine].SendMessage(records_[i].handle, message, 0, &buffer[i]);
  }
}

int32_t ScriptList::Slice(int32_t engine, uint64_t handle) {
  ++busy_;
  const int32_t state = owner_.Engines()[engine].RunScript(handle);
  --busy_;
  return state;
}

bool ScriptList::DisconnectScriptsRun() const {
  return std::any_of(records_.begin(), records_.end(), [](const ScriptRecord& r) {
    return !r.finished && (r.kind == kScriptKindDisconnect || r.kind == kScriptKindShutdown);
  });
}

std::optional<size_t> ScriptList::IndexOf(uint64_t handle) const {
  const auto found =
      std::find_if(records_.begin(), records_.end(), [handle](const ScriptRecord& r) { return r.handle == handle; });
  if (found == records_.end()) return std::nullopt;
  return static_cast<size_t>(found - records_.begin());
}

}  // namespace ql
