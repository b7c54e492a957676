// A module's trace log: lines with a level and a trace group, emitted when
// tracing is on, the level is within the verbosity and the group is enabled,
// to the debug monitor, a log file, the debugger (standard error) and
// registered listeners.
//
// A disabled line costs a lock and a few comparisons: nothing is formatted,
// converted or dumped before the level and group checks pass.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/critseclock.h"
#include "framework/monitorclient.h"
#include "framework/traceoutput.h"
#include "platform/win32types.h"
#include "text/format.h"

namespace ql {

// Receives every emitted line: its time in milliseconds, level, the log's
// name, the group's name, the text, and the context given at registration.
typedef void (*TraceListener)(DWORD milliseconds, WORD level, const char16_t* logName, const char16_t* groupName,
                              const char16_t* text, void* context);

// An entry of the table DefineGroups takes; a null name ends the table.
struct TraceGroupName {
  int32_t number;
  const char16_t* name;
};

// The group of error lines in every module's group table.
inline constexpr int kTraceGroupErrors = 6;

class TDebugLog final : public TTraceOutput {
 public:
  // Characters of a formatted line, the terminator included.
  static constexpr size_t kLineUnits = 2000;
  // Depth beyond which lines are indented no further (two spaces a level).
  static constexpr int32_t kMaxIndentDepth = 20;
  // Characters of the "DbgFileName" setting and of the log-file name, the
  // terminator included.
  static constexpr size_t kFileNameUnits = 200;

  // Builds the monitor client with these defaults, then Reset.
  TDebugLog(int32_t transport, const char16_t* monitorHost, int32_t port);
  ~TDebugLog();
  TDebugLog(const TDebugLog&) = delete;
  TDebugLog& operator=(const TDebugLog&) = delete;

  // Module id 0, this process's id, line count 0, verbosity 2, all groups
  // on, every output off, clock base 0, depth 0.
  void Reset();
  void ResetClock();
  void SetName(std::u16string_view name);
  void SetNameNumber(uint32_t number);
  // Names groups, growing the table as needed (new entries enabled and
  // nameless). Entries with a negative number are ignored.
  void DefineGroups(const TraceGroupName* table);
  // The module id that log-file lines and the monitor's hello carry.
  void SetModuleInstance(HINSTANCE instance);

  // Reads the monitor client's keys, then the log's own, from the section of
  // the INI file; a missing key keeps the current value.
  void LoadSettings(const char16_t* iniFile, const char16_t* section);
  // LoadSettings from "Corvane/monitor/monitor.ini" in the user's
  // application data folder, section "DebugLog".
  void LoadDefaultSettings();

  // Switching the monitor on hands it the module id and connects it;
  // switching it off disconnects it.
  void SetToMonitor(bool on);
  void SetToFile(bool on);
  void SetToDebugger(bool on);

  // True for a group beyond the table.
  bool IsGroupEnabled(int group);
  // Some output is on, the level is within the verbosity and the group is
  // enabled.
  bool IsEnabled(int level, int group) override;

  // A printf-style line (the format rules of ql::Format), indented by the
  // depth and cut to kLineUnits - 1 characters. The arguments are looked at
  // only when the line is enabled.
  template <typename... Args>
  void Print(WORD level, int group, const char16_t* format, const Args&... args) {
    // A log without output costs no lock: the text paths call it often.
    if (!MayEmit()) return;
    TCritSecLock lock(&lock_, nullptr, true);
    if (!IsEnabled(level, group)) return;
    if constexpr (sizeof...(Args) == 0) {
      PrintFormatted(level, group, format, {});
    } else {
      const ql::FormatArg packed[] = {ql::FormatArg(args)...};
      PrintFormatted(level, group, format, packed);
    }
  }
  // A ready text, indented by the depth (what the locks use).
  void PrintText(int level, int group, std::u16string_view text) override;
  // A ready text as it is, without indentation.
  void Write(int level, int group, std::u16string_view text);
  // Sends a text to the outputs and listeners, without checking IsEnabled.
  void Output(int level, int group, std::u16string_view text);

  // The depth becomes depth + delta, or 0 when that is below 1.
  void Indent(int32_t delta);
  // A hexadecimal dump, one line per 16 elements.
  void DumpBytes(int level, int group, const void* bytes, size_t length);
  void DumpWide(int level, int group, const char16_t* units, size_t count);

  void AddListener(TraceListener listener, void* context);
  // Removes the first registration of the pair, if any. A listener removed
  // while a line is being emitted gets no more calls for it.
  void RemoveListener(TraceListener listener, void* context);

  // Test seam: where the log reads its millisecond tick count (GetTickCount
  // unless changed).
  void SetTickSource(DWORD (*tickCount)());

  int32_t Verbosity();
  int32_t Depth();
  // The complete name of the log file; empty while no file can be written.
  std::u16string FileName();
  TMonitorClient& Monitor() { return monitor_; }

 private:
  struct Group {
    std::u16string name;
    bool enabled = true;
  };
  struct Listener {
    TraceListener callback;
    void* context;
    bool operator==(const Listener&) const = default;
  };

  void PrintFormatted(WORD level, int group, const char16_t* format, std::span<const ql::FormatArg> args);
  // The text behind the depth's indentation, cut to fit a line.
  void OutputIndented(int level, int group, std::u16string_view text);
  std::u16string GroupName(int group) const;
  void WriteFileLine(DWORD milliseconds, const std::u16string& groupName, std::u16string_view text);
  void UpdateFileName();
  void UpdateAnyOutput();
  // Sets the monitor output; true when the monitor's server was refused.
  bool SwitchMonitor(bool on);
  void WarnRefusedServer();
  template <typename Element>
  void Dump(int level, int group, const Element* elements, size_t count);

  TracedCriticalSection lock_;
  int32_t depth_ = 0;
  int32_t verbosity_ = 2;
  std::u16string name_;
  // "DbgFileName" as read, and the log-file name made of it.
  std::u16string fileBase_;
  std::u16string fileName_;
  DWORD clockBase_ = 0;
  DWORD (*tickCount_)() = nullptr;
  // False while no output is open: nothing can be emitted.
  bool MayEmit() const { return anyOutput_.load(std::memory_order_relaxed); }

  std::vector<Listener> listeners_;
  std::vector<Group> groups_;
  uint64_t moduleId_ = 0;
  DWORD processId_ = 0;
  int32_t lineCount_ = 0;
  bool toMonitor_ = false;
  bool toFile_ = false;
  bool toDebugger_ = false;
  // Read without the lock by IsEnabled and the line writers: a log with no
  // output answers without locking, as it does for almost every line of a
  // host's data.
  std::atomic<bool> anyOutput_ = false;
  bool allGroups_ = true;
  TMonitorClient monitor_;
};

}  // namespace ql
