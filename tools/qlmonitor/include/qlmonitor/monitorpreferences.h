// The trace settings the monitor edits: the section "DebugLog" of
// "monitor.ini", which every trace log reads when it starts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ql::monitor {

struct MonitorPreferences {
  bool toMonitor = false;
  int32_t verbosity = 2;
  // Off unless asked for: any local user can listen on a loopback port, so
  // the trace clients use the user's own socket by default.
  bool tcpTransport = false;
  std::u16string server = u"127.0.0.1";
  uint16_t port = 6666;
  bool allGroups = false;
  bool grpSize = false;
  bool grpPrinter = false;
  bool grpFont = false;
  bool grpKeybd = false;
  bool grpProps = false;
  bool grpAPI = true;
  bool grpErrors = true;
  bool grpEvents = true;
  bool grpUser = true;
  bool grpActivex = false;
  bool grpDebug = false;
  bool grpComms = false;
  bool grpEmulation = false;
  bool grpHLLAPI = false;
  bool grpCrit = false;
  bool grpIME = false;
  bool grpPoll = false;

  bool operator==(const MonitorPreferences&) const = default;
};

// Each flag of the record with its key.
struct MonitorFlag {
  bool MonitorPreferences::*field;
  const char16_t* key;
};
extern const MonitorFlag kMonitorFlags[20];

// A verbosity outside 0..9 becomes 2.
int32_t CheckedVerbosity(int32_t verbosity);

// Shows an error box: its text and its caption.
using ErrorBox = std::function<void(const std::u16string& text, const std::u16string& caption)>;

// "<application data>/Corvane/monitor/monitor.ini", its directory created
// (mode 0700) when missing. When the directory cannot be made, shows an
// error box with the directory as its text and returns an empty path.
std::u16string GetMonitorIniPath(const ErrorBox& showError);

// Reads every key of the section, each defaulting to the record's value;
// then checks the verbosity. Nothing for an empty path.
void LoadPreferences(MonitorPreferences& preferences, const std::u16string& iniPath);
// Writes every key of the section (flags as "1" or "0"). Nothing for an
// empty path.
void SavePreferences(const MonitorPreferences& preferences, const std::u16string& iniPath);

}  // namespace ql::monitor
