// The Scripts dialog: every entry of the script list, with the buttons that
// add, edit and remove entries, open a script in its editor, verify one and
// choose one to run in the active session.
#pragma once

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/statline.h>

#include <cstdint>
#include <string>

#include "desktop/dialogs/basedialog.h"
#include "desktop/scripteditor.h"
#include "desktop/scriptlist.h"

namespace ql::desktop {

class wxQuillonCtrl;

inline constexpr wxWindowID kScriptListId = 1117;
inline constexpr wxWindowID kScriptNewId = 1118;
inline constexpr wxWindowID kScriptEditScriptId = 1119;
inline constexpr wxWindowID kScriptEditItemId = 1120;
inline constexpr wxWindowID kScriptDeleteId = 1121;
inline constexpr wxWindowID kScriptRunId = 1122;
inline constexpr wxWindowID kScriptVerifyId = 1123;
inline constexpr wxWindowID kScriptCloseId = 1124;
// The dialog's own results, the ids of the buttons that end it: a VBA
// script went to its development environment, or the run path is to be run.
inline constexpr int kScriptsEditedInEngine = kScriptEditScriptId;
inline constexpr int kScriptsRun = kScriptRunId;

// The template a new script file starts with, lines ending in CR LF.
inline constexpr char kNewScriptTemplate[] = "Option Explicit\r\n\r\nSub Main\r\n\t\r\nEnd Sub\r\n\r\n";

// The application's settings the dialog follows: the external editor's
// command line (ScriptEditor), the default engine (ScriptEngine: non-zero
// the VBA engine) and the kernel's directory, where the engines are.
struct TScriptSettings {
  std::u16string Editor;
  int32_t Engine = 0;
  std::u16string EngineDirectory;
  // The running application's, or none without one.
  static TScriptSettings OfApp();
};

class fbcScriptsDlg : public TBaseDialog {
 public:
  explicit fbcScriptsDlg(wxWindow* parent, wxWindowID id = 1116, const wxString& title = wxString::FromUTF8("Scripts"),
                         const wxSize& size = wxSize(505, 286),
                         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

 protected:
  virtual void OnInitDialog(wxInitDialogEvent& event) { event.Skip(); }
  virtual void OnItemActivated(wxListEvent& event) { event.Skip(); }
  virtual void OnItemSelected(wxListEvent& event) { event.Skip(); }
  virtual void OnNew(wxCommandEvent& event) { event.Skip(); }
  virtual void OnEditScript(wxCommandEvent& event) { event.Skip(); }
  virtual void OnEditItem(wxCommandEvent& event) { event.Skip(); }
  virtual void OnDelete(wxCommandEvent& event) { event.Skip(); }
  virtual void OnRun(wxCommandEvent& event) { event.Skip(); }
  virtual void OnVerify(wxCommandEvent& event) { event.Skip(); }
  virtual void OnClose(wxCommandEvent& event) { event.Skip(); }

  wxListCtrl* m_list;
  wxButton* m_new;
  wxButton* m_editScript;
  wxButton* m_editItem;
  wxButton* m_delete;
  wxStaticLine* m_line;
  wxButton* m_run;
  wxButton* m_verify;
  wxButton* m_close;
  wxButton* m_help;

 private:
  void InitDialogEvent(wxInitDialogEvent& event) { OnInitDialog(event); }
  void ItemActivatedEvent(wxListEvent& event) { OnItemActivated(event); }
  void ItemSelectedEvent(wxListEvent& event) { OnItemSelected(event); }
  void NewEvent(wxCommandEvent& event) { OnNew(event); }
  void EditScriptEvent(wxCommandEvent& event) { OnEditScript(event); }
  void EditItemEvent(wxCommandEvent& event) { OnEditItem(event); }
  void DeleteEvent(wxCommandEvent& event) { OnDelete(event); }
  void RunEvent(wxCommandEvent& event) { OnRun(event); }
  void VerifyEvent(wxCommandEvent& event) { OnVerify(event); }
  void CloseEvent(wxCommandEvent& event) { OnClose(event); }
};

// Shown modally over the main frame: kScriptsRun when a script is to be
// run (RunPath and RunCaption say which), any other result when nothing
// is. Its changes of the list stay in memory; the caller saves them.
class TScriptsDlg : public fbcScriptsDlg {
 public:
  TScriptsDlg(wxWindow* parent, TScriptList& list, const TScriptSettings& settings = TScriptSettings::OfApp());

  const std::u16string& RunPath() const { return runPath_; }
  const std::u16string& RunCaption() const { return runCaption_; }
  wxListCtrl* List() const { return m_list; }

  // Refills the rows from the list, keeping the selected row.
  void FillList();
  // The index of the selected row's entry, or -1 after "No script
  // selected".
  int64_t GetSelectedItem();
  // The terminal control of the main frame's selected session page, or
  // null after "Error: cannot access a Quillon session".
  wxQuillonCtrl* GetActiveSessionCtrl();
  // Opens the script in its editor: the external editor for a script of
  // the system's own BASIC (a box when none starts), the VBA engine's
  // environment (through the kernel, ending the dialog) for a VBA script,
  // or a box when that engine does not load.
  void EditScript(const TScriptItem& item);

 protected:
  void OnInitDialog(wxInitDialogEvent& event) override;
  void OnItemActivated(wxListEvent& event) override;
  void OnItemSelected(wxListEvent& event) override;
  void OnNew(wxCommandEvent& event) override;
  void OnEditScript(wxCommandEvent& event) override;
  void OnEditItem(wxCommandEvent& event) override;
  void OnDelete(wxCommandEvent& event) override;
  void OnRun(wxCommandEvent& event) override;
  void OnVerify(wxCommandEvent& event) override;
  void OnClose(wxCommandEvent& event) override;

 private:
  void SelectRow(int64_t row);
  // Says in a box why the editor did not start on the script, if it did
  // not.
  void ReportEditorStart(const EditorStart& start, const std::u16string& path);

  std::u16string runPath_;
  std::u16string runCaption_;
  TScriptList* list_;
  // Given to the list control, which owns it.
  wxImageList* images_;
  TScriptSettings settings_;
};

}  // namespace ql::desktop
