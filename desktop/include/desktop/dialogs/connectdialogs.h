// The dialogs a comms module's connect prompt opens: the telnet host, the
// SSH login (host, user, password) and the answer to one SSH
// keyboard-interactive prompt. Each is a layout (fbc...: the controls with
// fixed ids and English texts) and a behaviour class (T...Dlg: the
// translated texts, the settings name and what the prompt handler calls).
#pragma once

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "desktop/dialogs/basedialog.h"

namespace ql::desktop {

// Control ids of the connection prompts.
inline constexpr wxWindowID kHostBoxId = 1060;
inline constexpr wxWindowID kUserEntryId = 1062;
inline constexpr wxWindowID kPasswordEntryId = 1105;
inline constexpr wxWindowID kPromptTextId = 1109;
inline constexpr wxWindowID kPlainAnswerId = 1110;
inline constexpr wxWindowID kHiddenAnswerId = 1111;

// The pieces of a list separated by `separator`, up to the first empty
// one: "a,,b" gives "a"; ",a" and "" give nothing.
std::vector<std::u16string> ListUpToEmptyPiece(std::u16string_view list, char16_t separator);

// An entry takes at most capacity - 1 characters, so that the answer fits
// the requester's buffer with its terminator; 0 and 1 set no limit.
void LimitToCapacity(wxTextEntry& entry, uint64_t capacity);

class fbcTelnetConnectDlg : public TBaseDialog {
 public:
  explicit fbcTelnetConnectDlg(wxWindow* parent, wxWindowID id = 1103,
                               const wxString& title = wxString::FromUTF8("Telnet Connect"),
                               const wxSize& size = wxSize(280, 103), long style = wxDEFAULT_DIALOG_STYLE);

 protected:
  wxStaticText* m_hostLabel;
  wxComboBox* m_host;
  wxButton* m_ok;
  wxButton* m_cancel;
  wxButton* m_help;
};

class TTelnetConnectDlg : public fbcTelnetConnectDlg {
 public:
  explicit TTelnetConnectDlg(wxWindow* parent);

  void SetHostList(std::u16string_view list);
  std::u16string GetHost() const;
  void SetHost(std::u16string_view host, uint64_t capacity);
};

class fbcSshConnect1Dlg : public TBaseDialog {
 public:
  explicit fbcSshConnect1Dlg(wxWindow* parent, wxWindowID id = 1104,
                             const wxString& title = wxString::FromUTF8("SSH Connect"),
                             const wxSize& size = wxSize(293, 200), long style = wxDEFAULT_DIALOG_STYLE);

 protected:
  virtual void OnInitDialog(wxInitDialogEvent& event) { event.Skip(); }

  wxStaticText* m_hostLabel;
  wxComboBox* m_host;
  wxStaticText* m_userLabel;
  wxTextCtrl* m_user;
  wxStaticText* m_passwordLabel;
  wxTextCtrl* m_password;
  wxButton* m_ok;
  wxButton* m_cancel;
  wxButton* m_help;

 private:
  void InitDialogEvent(wxInitDialogEvent& event) { OnInitDialog(event); }
};

class TSshConnect1Dlg : public fbcSshConnect1Dlg {
 public:
  explicit TSshConnect1Dlg(wxWindow* parent);

  void SetHostList(std::u16string_view list);
  void SetHost(std::u16string_view host, uint64_t capacity);
  void SetUser(std::u16string_view user, uint64_t capacity);
  void SetPassword(std::u16string_view password, uint64_t capacity);
  std::u16string GetHost() const;
  std::u16string GetUser() const;
  std::u16string GetPassword() const;

 protected:
  // The focus goes to the first empty field: host, user, password.
  void OnInitDialog(wxInitDialogEvent& event) override;
};

class fbcSshConnect2Dlg : public TBaseDialog {
 public:
  explicit fbcSshConnect2Dlg(wxWindow* parent, wxWindowID id = 1108,
                             const wxString& title = wxString::FromUTF8("SSH Keyboard Authentication"),
                             const wxSize& size = wxSize(308, 206), long style = wxDEFAULT_DIALOG_STYLE);

 protected:
  virtual void OnInitDialog(wxInitDialogEvent& event) { event.Skip(); }

  wxTextCtrl* m_prompt;
  wxTextCtrl* m_plainAnswer;
  wxTextCtrl* m_hiddenAnswer;
  wxButton* m_ok;
  wxButton* m_cancel;
  wxButton* m_help;

 private:
  void InitDialogEvent(wxInitDialogEvent& event) { OnInitDialog(event); }
};

class TSshConnect2Dlg : public fbcSshConnect2Dlg {
 public:
  explicit TSshConnect2Dlg(wxWindow* parent);

  void SetPrompt(std::u16string_view prompt);
  // The answer is typed in the plain entry, or in the hidden one whose
  // characters are masked; only that one is shown.
  void UseHiddenAnswer(bool hidden);
  void SetAnswer(std::u16string_view answer, uint64_t capacity);
  std::u16string GetAnswer() const;

 protected:
  void OnInitDialog(wxInitDialogEvent& event) override;

 private:
  wxTextCtrl* m_answer;
};

}  // namespace ql::desktop
