/*
 * Ties preferences, receiver and lines together: received data flows from the receiver into the
 * lines as its sink, and start results become status lines there. Start must run before
 * ApplyPreferences, since it finds the path that saving needs.
 */
#include "qlmonitor/monitorcore.h"

namespace ql::monitor {

namespace {

// The caption of the program's own message boxes.
constexpr const char16_t* kProgramName = u"qlmonitor";

}  // namespace

TMonitorCore::TMonitorCore(TLineList& list, ErrorBox showError)
    : showError_(std::move(showError)), lines_(list) {}

TMonitorCore::~TMonitorCore() {
  // Cuts the receiver's pointer to the lines before the capture ends, so nothing more reaches them
  // through it.
  receiver_.SetSink(nullptr);
  lines_.StopCapture();
}

void TMonitorCore::Start() {
  iniPath_ = GetMonitorIniPath(showError_);
  LoadPreferences(preferences_, iniPath_);
  // Set before the window exists, so the first data to arrive already finds its sink.
  receiver_.SetSink(&lines_);
  switch (receiver_.CreateWindowReceiver()) {
    case CServerWnd::CreateResult::Created:
      lines_.AddLine(u"Server listening");
      break;
    case CServerWnd::CreateResult::RegisterClassFailed:
      showError_(u"RegisterClassFailed", kProgramName);
      lines_.AddLine(u"** Server failed to start");
      break;
    case CServerWnd::CreateResult::CreateFailed:
      showError_(u"CWnd::Create failed", kProgramName);
      lines_.AddLine(u"** Server failed to start");
      break;
  }
  // Runs even when the window failed: the two ways in do not depend on each other.
  StartListener();
}

void TMonitorCore::ApplyPreferences(const MonitorPreferences& preferences) {
  preferences_ = preferences;
  SavePreferences(preferences_, iniPath_);
  StartListener();
}

void TMonitorCore::StartListener() { lines_.AddLine(ListenerStatusLine(receiver_.StartListener(preferences_))); }

}  // namespace ql::monitor
