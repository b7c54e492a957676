// The Preferences dialog: the trace settings of the monitor's record, each
// in its control. Nothing reacts while it is open; Read() takes the values
// once OK has been pressed.
#pragma once

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <vector>

#include "qlmonitor/monitorpreferences.h"

namespace ql::monitor {

class COptionsDlg : public wxDialog {
 public:
  enum ControlId {
    kToMonitorId = 1011,
    kVerbosityId = 1028,
    kTransportId = 1030,
    kServerId = 1034,
    kPortId = 1033,
  };

  COptionsDlg(wxWindow* parent, const MonitorPreferences& preferences);

  // The record with every control's value; a verbosity outside 0..9 gives
  // 2, the port keeps its low 16 bits.
  MonitorPreferences Read() const;

 private:
  struct Box {
    wxCheckBox* control;
    bool MonitorPreferences::*field;
  };

  void AddBox(wxSizer& sizer, wxWindow* parent, int id, const char* label, bool MonitorPreferences::*field);

  MonitorPreferences preferences_;
  std::vector<Box> boxes_;
  wxTextCtrl* verbosity_ = nullptr;
  wxTextCtrl* server_ = nullptr;
  wxTextCtrl* port_ = nullptr;
};

}  // namespace ql::monitor
