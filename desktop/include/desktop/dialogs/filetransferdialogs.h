// The windows of a file transfer: the "Send a File" and "Receive a File"
// dialogs, which ask for a local and a remote file name, and the progress
// window of a running transfer, which the main frame owns. Each is a layout
// (fbc...: the controls with fixed ids and English texts) and a behaviour
// class on top.
#pragma once

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <string>

#include "desktop/dialogs/basedialog.h"

namespace ql::desktop {

class TFtStatusEvent;
class wxQuillonCtrl;

inline constexpr wxWindowID kFileSendRecvDlgId = 1059;
inline constexpr wxWindowID kLocalFileId = 1060;
inline constexpr wxWindowID kBrowseButtonId = 1061;
inline constexpr wxWindowID kRemoteFileId = 1062;

inline constexpr wxWindowID kFtProgressDlgId = 1112;
inline constexpr wxWindowID kFtFileNameId = 1113;
// The progress and the message label share one id.
inline constexpr wxWindowID kFtProgressTextId = 1114;
inline constexpr wxWindowID kFtGaugeId = 1115;

// The window name under which the frame's progress window is found.
inline constexpr char kFtProgressWindowName[] = "FtProgressDlg";

class fbcFileSendRecvDlg : public TBaseDialog {
 public:
  explicit fbcFileSendRecvDlg(wxWindow* parent, wxWindowID id = kFileSendRecvDlgId,
                              const wxString& title = wxString::FromUTF8("File Transfer"),
                              const wxSize& size = wxSize(391, 146),
                              long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

 protected:
  virtual void OnBrowse(wxCommandEvent& event) { event.Skip(); }

  wxStaticText* m_localLabel;
  wxTextCtrl* m_localFile;
  wxButton* m_browse;
  wxStaticText* m_remoteLabel;
  wxTextCtrl* m_remoteFile;
  wxButton* m_ok;
  wxButton* m_cancel;
  wxButton* m_help;
};

class TFileSendRecvDlg : public fbcFileSendRecvDlg {
 public:
  explicit TFileSendRecvDlg(wxWindow* parent);

  // The boxes' texts exactly as entered.
  std::u16string GetLocalFile() const;
  std::u16string GetRemoteFile() const;
};

// Its browse button chooses an existing file.
class TFileSendDlg : public TFileSendRecvDlg {
 public:
  explicit TFileSendDlg(wxWindow* parent);

 protected:
  void OnBrowse(wxCommandEvent& event) override;
};

// Its browse button chooses a file to save, asking before one is
// overwritten.
class TFileReceiveDlg : public TFileSendRecvDlg {
 public:
  explicit TFileReceiveDlg(wxWindow* parent);

 protected:
  void OnBrowse(wxCommandEvent& event) override;
};

class fbcFtProgressDlg : public TBaseDialog {
 public:
  explicit fbcFtProgressDlg(wxWindow* parent, wxWindowID id = kFtProgressDlgId,
                            const wxString& title = wxString::FromUTF8("File Transfer Progress"),
                            const wxSize& size = wxSize(328, 161),
                            long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

 protected:
  virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
  virtual void OnInitDialog(wxInitDialogEvent& event) { event.Skip(); }
  virtual void OnCancel(wxCommandEvent& event) { event.Skip(); }

  wxStaticText* m_fileName;
  wxStaticText* m_progress;
  wxStaticText* m_message;
  wxGauge* m_gauge;
  wxButton* m_cancel;
};

// Shown without a modal loop: while it is shown its parent is disabled.
// Cancel and the close box cancel the transfer of CancelTarget's session.
class TFtProgressDlg : public fbcFtProgressDlg {
 public:
  explicit TFtProgressDlg(wxWindow* parent);

  // The three labels emptied; the bar keeps its value.
  void Clear();
  // One status of the transfer module: 0 the file name, 1 the counts and
  // the bar, 2 finished, 3 cancelled; other kinds change nothing.
  void UpdateStatus(const TFtStatusEvent& status);
  // Shows or hides the window, then disables its parent when shown and
  // enables it when hidden; false when it was already so.
  bool Show(bool show = true) override;

  // The bar's value for a count: truncated percent, 0 without a total,
  // never above 100.
  static int Percent(uint64_t done, uint64_t total);

  wxStaticText* FileNameLabel() const { return m_fileName; }
  wxStaticText* ProgressLabel() const { return m_progress; }
  wxStaticText* MessageLabel() const { return m_message; }
  wxGauge* Gauge() const { return m_gauge; }

  // The control whose session's transfer the window shows; not owned.
  wxQuillonCtrl* CancelTarget = nullptr;

 protected:
  void OnClose(wxCloseEvent& event) override;
  void OnCancel(wxCommandEvent& event) override;

 private:
  void CancelTransfer();
};

}  // namespace ql::desktop
