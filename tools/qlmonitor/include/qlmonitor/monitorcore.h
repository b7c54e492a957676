// The monitor without its windows: the preferences and their file, the
// receiver and the lines, started and restarted as the program does.
#pragma once

#include <string>

#include "qlmonitor/monitorlines.h"
#include "qlmonitor/monitorpreferences.h"
#include "qlmonitor/monitorsvr.h"

namespace ql::monitor {

class TMonitorCore {
 public:
  TMonitorCore(TLineList& list, ErrorBox showError);
  ~TMonitorCore();
  TMonitorCore(const TMonitorCore&) = delete;
  TMonitorCore& operator=(const TMonitorCore&) = delete;

  // Reads the preferences, creates the receiving window and starts the
  // listener, each followed by its status line.
  void Start();
  // Takes edited preferences: saves them and restarts the listener, with
  // its status line.
  void ApplyPreferences(const MonitorPreferences& preferences);

  const MonitorPreferences& Preferences() const { return preferences_; }
  const std::u16string& IniPath() const { return iniPath_; }
  TMonitorLines& Lines() { return lines_; }
  TMonitorSvr& Receiver() { return receiver_; }

 private:
  void StartListener();

  ErrorBox showError_;
  MonitorPreferences preferences_;
  std::u16string iniPath_;
  TMonitorLines lines_;
  TMonitorSvr receiver_;
};

}  // namespace ql::monitor
