// Two small dialogs of a session page: the print screen dialog, which
// names the session's printer and asks whether the whole screen or only
// the selected text is printed, and the connection-lost dialog, which asks
// whether to reconnect, close the session or do nothing. Each is a layout
// (fbc...: the controls with fixed ids and English texts) and a behaviour
// class (T...Dlg: the translated texts and the settings name).
#pragma once

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "desktop/dialogs/basedialog.h"

namespace ql::desktop {

inline constexpr wxWindowID kPrintScreenDlgId = 1055;
inline constexpr wxWindowID kPrinterLabelId = 1056;
inline constexpr wxWindowID kEntireScreenId = 1057;
inline constexpr wxWindowID kSelectedTextId = 1058;

inline constexpr wxWindowID kDisconnectDlgId = 1099;
// The connection-lost dialog's buttons, which are also its answers.
inline constexpr wxWindowID kReconnectButtonId = 1100;
inline constexpr wxWindowID kCloseSessionButtonId = 1101;
inline constexpr wxWindowID kDoNothingButtonId = 1102;

class fbcPrintScreenDlg : public TBaseDialog {
 public:
  explicit fbcPrintScreenDlg(wxWindow* parent, wxWindowID id = kPrintScreenDlgId,
                             const wxString& title = wxString::FromUTF8("Print Screen"),
                             const wxSize& size = wxSize(379, 230), long style = wxDEFAULT_DIALOG_STYLE);

 protected:
  wxStaticText* m_printer;
  wxRadioButton* m_entireScreen;
  wxRadioButton* m_selectedText;
  wxButton* m_ok;
  wxButton* m_cancel;
  wxButton* m_help;
  wxStaticBoxSizer* m_printerGroup;
  wxStaticBoxSizer* m_textGroup;
};

class TPrintScreenDlg : public fbcPrintScreenDlg {
 public:
  explicit TPrintScreenDlg(wxWindow* parent);

  wxStaticText* PrinterLabel() const { return m_printer; }
  wxRadioButton* EntireScreen() const { return m_entireScreen; }
  wxRadioButton* SelectedText() const { return m_selectedText; }
};

class fbcDisconnectDlg : public TBaseDialog {
 public:
  explicit fbcDisconnectDlg(wxWindow* parent, wxWindowID id = kDisconnectDlgId,
                            const wxString& title = wxString::FromUTF8("Quillon4 Connection Lost"),
                            const wxSize& size = wxSize(271, 97), long style = wxDEFAULT_DIALOG_STYLE);

 protected:
  virtual void OnReconnect(wxCommandEvent& event) { event.Skip(); }
  virtual void OnCloseSession(wxCommandEvent& event) { event.Skip(); }
  virtual void OnDoNothing(wxCommandEvent& event) { event.Skip(); }

  wxStaticText* m_message;
  wxButton* m_reconnect;
  wxButton* m_closeSession;
  wxButton* m_doNothing;
};

// Answers the id of the button pressed; the close box answers wxID_CANCEL.
class TDisconnectDlg : public fbcDisconnectDlg {
 public:
  explicit TDisconnectDlg(wxWindow* parent);

  wxButton* CloseSessionButton() const { return m_closeSession; }

 protected:
  void OnReconnect(wxCommandEvent& event) override;
  void OnCloseSession(wxCommandEvent& event) override;
  void OnDoNothing(wxCommandEvent& event) override;
};

}  // namespace ql::desktop
