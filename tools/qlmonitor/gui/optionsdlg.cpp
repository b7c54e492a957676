#include "qlmonitorgui/optionsdlg.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

#include "qlmonitorgui/monitorwx.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::monitor {

namespace {

struct GroupBox {
  int id;
  const char* label;
  bool MonitorPreferences::*field;
};

// The "Message Groups" check boxes, in their order.
constexpr GroupBox kGroupBoxes[] = {
    {1012, "Enable all", &MonitorPreferences::allGroups},
    {1021, "Size", &MonitorPreferences::grpSize},
    {1036, "Printer", &MonitorPreferences::grpPrinter},
    {1025, "Font", &MonitorPreferences::grpFont},
    {1024, "Keyboard", &MonitorPreferences::grpKeybd},
    {1015, "Properties", &MonitorPreferences::grpProps},
    {1013, "APIs", &MonitorPreferences::grpAPI},
    {1020, "Errors", &MonitorPreferences::grpErrors},
    {1016, "Events", &MonitorPreferences::grpEvents},
    {1014, "User", &MonitorPreferences::grpUser},
    {1017, "Activex", &MonitorPreferences::grpActivex},
    {1022, "Debug", &MonitorPreferences::grpDebug},
    {1027, "Comms", &MonitorPreferences::grpComms},
    {1019, "Emulation", &MonitorPreferences::grpEmulation},
    {1023, "HLLAPI", &MonitorPreferences::grpHLLAPI},
    {1037, "Critical", &MonitorPreferences::grpCrit},
    {1035, "IME", &MonitorPreferences::grpIME},
    {1026, "Poll", &MonitorPreferences::grpPoll},
};

constexpr int kBorder = 5;

}  // namespace

COptionsDlg::COptionsDlg(wxWindow* parent, const MonitorPreferences& preferences)
    : wxDialog(parent, wxID_ANY, "Preferences"), preferences_(preferences) {
  auto* transport = new wxStaticBoxSizer(wxVERTICAL, this, wxString());
  wxWindow* transportBox = transport->GetStaticBox();
  AddBox(*transport, transportBox, kToMonitorId, "Enable monitor logging", &MonitorPreferences::toMonitor);
  auto* fields = new wxFlexGridSizer(2, kBorder, kBorder);
  fields->AddGrowableCol(1);
  verbosity_ = new wxTextCtrl(transportBox, kVerbosityId, ToWx(ql::Format(u"%d", preferences.verbosity)));
  fields->Add(new wxStaticText(transportBox, wxID_ANY, "Verbosity:"), 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(verbosity_, 0);
  transport->Add(fields, 0, wxEXPAND | wxALL, kBorder);
  AddBox(*transport, transportBox, kTransportId, "Enable TCP/IP", &MonitorPreferences::tcpTransport);
  auto* address = new wxFlexGridSizer(4, kBorder, kBorder);
  address->AddGrowableCol(1);
  server_ = new wxTextCtrl(transportBox, kServerId, ToWx(preferences.server));
  port_ = new wxTextCtrl(transportBox, kPortId, ToWx(ql::Format(u"%u", preferences.port)), wxDefaultPosition,
                         wxDefaultSize, wxTE_RIGHT, wxTextValidator(wxFILTER_DIGITS));
  address->Add(new wxStaticText(transportBox, wxID_ANY, "Listener:"), 0, wxALIGN_CENTER_VERTICAL);
  address->Add(server_, 1, wxEXPAND);
  address->Add(new wxStaticText(transportBox, wxID_ANY, "Port:"), 0, wxALIGN_CENTER_VERTICAL);
  address->Add(port_, 0);
  transport->Add(address, 0, wxEXPAND | wxALL, kBorder);

  auto* groups = new wxStaticBoxSizer(wxVERTICAL, this, "Message Groups");
  auto* grid = new wxGridSizer(3, kBorder, 4 * kBorder);
  for (const GroupBox& box : kGroupBoxes) AddBox(*grid, groups->GetStaticBox(), box.id, box.label, box.field);
  groups->Add(grid, 0, wxALL, kBorder);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(transport, 0, wxEXPAND | wxALL, 2 * kBorder);
  column->Add(groups, 0, wxEXPAND | wxLEFT | wxRIGHT, 2 * kBorder);
  column->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 2 * kBorder);
  SetSizerAndFit(column);
}

void COptionsDlg::AddBox(wxSizer& sizer, wxWindow* parent, int id, const char* label,
                         bool MonitorPreferences::*field) {
  auto* control = new wxCheckBox(parent, id, label);
  control->SetValue(preferences_.*field);
  sizer.Add(control, 0, wxALL, kBorder / 2);
  boxes_.push_back(Box{control, field});
}

MonitorPreferences COptionsDlg::Read() const {
  MonitorPreferences preferences = preferences_;
  for (const Box& box : boxes_) preferences.*box.field = box.control->GetValue();
  preferences.verbosity = CheckedVerbosity(ql::ParseInt32(FromWx(verbosity_->GetValue())));
  preferences.port = static_cast<uint16_t>(ql::ParseInt32(FromWx(port_->GetValue())));
  preferences.server = FromWx(server_->GetValue());
  return preferences;
}

}  // namespace ql::monitor
