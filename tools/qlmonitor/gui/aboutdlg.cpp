#include "qlmonitorgui/aboutdlg.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "qlmonitorgui/monitorwx.h"

namespace ql::monitor {

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "About qlmonitor") {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticBitmap(this, wxID_ANY, MonitorIcon()), 0, wxALL, 10);
  row->Add(new wxStaticText(this, wxID_ANY, "Quillon debug monitor, Version 0.5"), 1, wxALIGN_CENTER_VERTICAL | wxALL,
           10);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(row, 1, wxEXPAND);
  column->Add(CreateButtonSizer(wxOK), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(column);
}

}  // namespace ql::monitor
