// One page of the session notebook: the window of one host session. It
// owns the session's terminal control, registers the kernel events it
// follows, starts the session with its configuration file, keeps the
// session's status texts in step with the events, answers the comms
// module's connect prompts with the connection dialogs, and decides whether
// its session may close.
#pragma once

#include <wx/panel.h>

#include <string>

#include "desktop/kernelevents.h"
#include "desktop/quillonctrl.h"
#include "desktop/scriptlist.h"
#include "desktop/sessionstates.h"

namespace ql::desktop {

class TMainFrame;

inline constexpr wxWindowID kSessionPanelId = 103;

class TSessionPanel : public wxPanel {
 public:
  // The kernel events the panel registers, in the order it registers them.
  static constexpr int32_t kRegisteredEvents[] = {4,  22, 21, 16, 17, 18, 38, 28, 32, 33, 15,
                                                  12, 14, 34, 42, 43, 44, 48, 45, 49, 46, 41};

  TSessionPanel(wxWindow* parent, wxWindowID id, TMainFrame* frame, const std::u16string& iniFile,
                const std::u16string& configFile);

  // True when the session is closed or may close; with shutDown it is shut
  // down first.
  bool ShutdownSession(bool shutDown);
  // Shuts the session down where nothing can be shown any more (the display
  // has gone away): no question, no message, at most a few seconds for a
  // connection to close; what the session saves at its end is saved.
  void ShutdownWithoutDisplay();
  // The status texts anew, and the frame's caption for the panel.
  void UpdateCaption();

  wxQuillonAppCtrl* Control() const { return control_; }
  TSessionStates& States() { return states_; }
  const std::u16string& ConfigFile() const { return configFile_; }
  // While ShutdownSession shuts the session down.
  bool Closing() const { return closing_; }
  // Whether a failed connection attempt is reported: cleared by a
  // cancelled connect prompt.
  bool ReportConnectFailure() const { return reportConnectFailure_; }

  // Answers a comms module's request for connection details; Result 0 when
  // the user confirmed.
  void OnPromptConnect(TPromptConnectParamsEvent& event);

  // The refusal of a session that cannot close.
  void ReportCloseRefused(int64_t code);

  // Cancels the session's running scripts: with two or more, those the
  // user picks in the cancel-scripts dialog; else every one without
  // asking.
  void CancelScripts();
  // Ends the session's macro recording and, when the user names it in the
  // entry editor, saves it as a script file and adds it to the list, which
  // is then saved.
  void EndMacroRecording(TScriptList& scripts);

 private:
  void RegisterKernelEvents();

  void OnClose(wxCloseEvent& event);
  void OnConnectState(TCommConnectEvent& event);
  void OnBeforeConnect(TBeforeCommConnectEvent& event);
  // Notes a report the kernel shows in a box during a connection attempt.
  void OnKernelMessage(TKernelMessageEvent& event);
  void OnPromptConnectEvent(TPromptConnectParamsEvent& event) { OnPromptConnect(event); }
  void OnBooleanState(TBooleanStateEvent& event);
  void OnPrintControl(TPrintCtrlEvent& event);
  void OnScript(TScriptRunEvent& event);

  wxQuillonAppCtrl* control_ = nullptr;
  TSessionStates states_;
  bool closing_ = false;
  TMainFrame* frame_;
  std::u16string configFile_;
  std::u16string iniFile_;
  bool reportConnectFailure_ = true;
  // Set when the kernel has shown a report in a box since the connection
  // attempt began: a failure it explained gets no second box.
  bool failureShown_ = false;
};

}  // namespace ql::desktop
