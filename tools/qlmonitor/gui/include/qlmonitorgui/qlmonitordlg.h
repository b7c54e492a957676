// The monitor's main window: the list of received lines with the buttons
// "Start capture", "Pause display" and "Clear list", and the menus File,
// Edit and Help. It owns the monitor's core, which it starts when it is
// made; the list stretches with the window and the buttons keep their
// distance from its bottom edge.
#pragma once

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>

#include <memory>

#include "qlmonitor/monitorcore.h"
#include "qlmonitorgui/listboxlines.h"

namespace ql::monitor {

class CqlmonitorDlg : public wxFrame {
 public:
  // The commands of the buttons and the menus (wx's own for the menus).
  enum CommandId {
    kListId = 1000,
    kPauseId = 1005,
    kCaptureId = 1009,
    kClearId = 1029,
    kExitId = wxID_EXIT,
    kPreferencesId = wxID_PREFERENCES,
    kAboutId = wxID_ABOUT,
  };

  CqlmonitorDlg();
  ~CqlmonitorDlg() override;

  TMonitorCore& Core() { return *core_; }
  wxListBox& List() { return *list_; }
  TListBoxLines& Lines() { return *lines_; }

 private:
  void BuildMenus();
  void OnCapture(wxCommandEvent& event);
  void OnPause(wxCommandEvent& event);
  void OnClear(wxCommandEvent& event);
  void OnExit(wxCommandEvent& event);
  void OnPreferences(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void ShowError(const std::u16string& text, const std::u16string& caption);

  wxListBox* list_ = nullptr;
  wxButton* capture_ = nullptr;
  wxButton* pause_ = nullptr;
  std::unique_ptr<TListBoxLines> lines_;
  std::unique_ptr<TMonitorCore> core_;
};

}  // namespace ql::monitor
