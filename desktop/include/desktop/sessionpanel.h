// One page of the session notebook: the window of one host session. It
// owns the session's terminal control, registers the kernel events it
// follows, starts the session with its configuration file, keeps the
// session's status texts in step with the events, answers the comms
// module's connect prompts with the connection dialogs, carries out the
// session commands of the menus and toolbars and the requests the kernel
// sends as application messages, sends and receives files, and decides
// whether its session may close.
#pragma once

#include <wx/panel.h>

#include <string>
#include <string_view>

#include "api/records.h"
#include "desktop/kernelevents.h"
#include "desktop/quillonctrl.h"
#include "desktop/scriptlist.h"
#include "desktop/sessionstates.h"

namespace ql::desktop {

class TMainFrame;
class TSessionPanel;

inline constexpr wxWindowID kSessionPanelId = 103;

// A panel's request to the frame that its session be closed when the frame
// is free to (command 9003).
class TSessionCommandEvent : public wxCommandEvent {
 public:
  TSessionCommandEvent(wxEventType type, TSessionPanel* panel);
  wxEvent* Clone() const override { return new TSessionCommandEvent(*this); }

  TSessionPanel* Panel;
};
wxDECLARE_EVENT(wxEVT_SESSION_COMMAND, TSessionCommandEvent);

// Posts a menu command with the id to the target, handled later.
void PostCommand(wxEvtHandler* target, int id);

class TSessionPanel : public wxPanel {
 public:
  // The kernel events the panel registers, in the order it registers them.
  static constexpr int32_t kRegisteredEvents[] = {4,  22, 21, 16, 17, 18, 38, 28, 32, 33, 15,
                                                  12, 14, 34, 42, 43, 44, 48, 45, 49, 46, 41};

  TSessionPanel(wxWindow* parent, wxWindowID id, TMainFrame* frame, const std::u16string& iniFile,
                const std::u16string& configFile);
  // The frame's progress window forgets the control when it was this
  // session's.
  ~TSessionPanel() override;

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
  // A failure: the title, the reason and, for a code, the kernel's text
  // for it and its number.
  void ReportError(const std::u16string& title, int32_t code);
  void ReportErrorText(const std::u16string& title, const std::u16string& text);

  // One session command of the menus and toolbars (2000-2999); false when
  // the panel has no such command.
  bool ProcessCommand(wxCommandEvent& event);
  // The frame closes this session when it is free to.
  void PostSessionCommand();

  // Asks for a connection; a failure at once is reported unless a connect
  // prompt was cancelled meanwhile.
  void Connect();
  // Ends the connection; a refusal is reported.
  void Disconnect();
  // The send and receive dialogs, whose names are then sent or received.
  void SendFile();
  void ReceiveFile();
  // Prints the screen, or asks whether the selection only when there is
  // one.
  void Print();
  // Another configuration file into the session, or the session's
  // configuration under another name, chosen in a file dialog; the kernel
  // reports the file with an event, a refusal gets a box.
  void OpenConfiguration();
  void SaveConfigurationAs();
  // The general configuration dialogs; afterwards every session reloads
  // its texts and the kernel's global settings are read again.
  void ConfigureGeneral();
  // Writes the selected text to a file chosen in a file dialog; the path
  // of a successful copy is proposed the next time.
  void CopyToFile();
  // Asks how and where to capture the session's data and starts the
  // capture; nothing while one runs. A refusal gets a box.
  void StartCapture();
  // Asks whether to stop the running capture, naming where it goes, and
  // stops it on Yes.
  void StopCapture();
  // A left click on the terminal: once the frame's character probe is
  // armed, the cell under it, its character and font in a box (the probe
  // then disarmed).
  void ShowCharInfo(const wxMouseEvent& event);
  // Searches the display, and the history unless excluded, for a text and
  // options asked for in the find dialog, which starts from the remembered
  // ones; the choices are remembered when the dialog is confirmed. The
  // kernel selects a match and shows it.
  void FindText();
  // The last search again, going on behind its last match.
  void FindNext();

  // Set by the main frame while the page is not the selected one.
  bool Background = false;
  // After a lost connection, the user's choice to reconnect (acted on by
  // the next idle pass) or to close the session.
  bool ReconnectRequested = false;
  bool CloseRequested = false;
  // Where the popup menu opens, in panel coordinates.
  wxPoint PopupPosition{0, 0};
  // The names of the next send or receive.
  std::u16string LocalFile;
  std::u16string RemoteFile;
  // The pending transfer was asked for by an application message: its
  // failure is not reported.
  bool TransferFromMessage = false;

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
  // The frame has not yet been asked to make room for the grid.
  bool gridFitPending_ = true;

  void OnClose(wxCloseEvent& event);
  void OnConnectState(TCommConnectEvent& event);
  void OnBeforeConnect(TBeforeCommConnectEvent& event);
  // Notes a report the kernel shows in a box during a connection attempt.
  void OnKernelMessage(TKernelMessageEvent& event);
  void OnPromptConnectEvent(TPromptConnectParamsEvent& event) { OnPromptConnect(event); }
  void OnBooleanState(TBooleanStateEvent& event);
  void OnPrintControl(TPrintCtrlEvent& event);
  void OnScript(TScriptRunEvent& event);
  // The first paint of a started session has its grid laid out: the frame
  // is asked once to make room for it; a background page's paints refresh
  // its miniature.
  void OnTerminalPainted(wxCommandEvent& event);
  // A configuration file opened or saved: its name for the caption.
  void OnConfigFile(TStringEvent& event);
  // The emulation, comms or file-transfer module changed: its title, and
  // for a transfer module whether its transfers need the connection.
  void OnModuleChanged(TStringEvent& event);
  // The path chosen in a file dialog over the user configuration
  // directory; empty when cancelled.
  std::u16string ChooseConfigurationFile(const std::u16string& message, const std::u16string& wildcard, long style);
  void OnPopupMenu(wxCommandEvent& event);
  void OnCommand(wxCommandEvent& event);
  void OnIdle(wxIdleEvent& event);
  // The connection-lost dialog, and what its answer asks for.
  void AskAfterLostConnection(const std::u16string& caption);

  void OnSendFile(wxCommandEvent& event);
  void OnReceiveFile(wxCommandEvent& event);
  void OnFileTransfer(TFileTransferEvent& event);
  void OnTransferStatus(TFtStatusEvent& event);
  void OnShowTransferProgress(wxCommandEvent& event);
  // The outcome of a send or receive, reported unless a message asked for
  // it.
  void ReportTransfer(int32_t result, const std::u16string& textTitle, const std::u16string& codeTitle);

  void OnAppMessage(TAppMsgEvent& event);
  // The file names of an application message's text, then the transfer.
  void TransferFromAppMessage(uint64_t data, bool send);
  void ShowToolbarFromAppMessage(std::u16string_view text);
  void AssociateFromAppMessage(uint64_t data);

  // The kernel's search with the find record; the answer as the kernel
  // gives it (190 without the function, 20000 without a session).
  int32_t SearchWithFindRecord();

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
  // The text of the last search, and the kernel's record of it, which
  // holds where the next search goes on.
  std::u16string findText_;
  DispFindRecord findRecord_{sizeof(DispFindRecord), nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0};
};

}  // namespace ql::desktop
