#include "desktop/dialogs/dialoglayout.h"

#include "desktop/translate.h"
#include "desktop/wxtext.h"

namespace ql::desktop {

wxBoxSizer* StandardButtonRow(wxWindow* dialog, wxButton*& ok, wxButton*& cancel, wxButton*& help) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  ok = new wxButton(dialog, wxID_OK, "&Ok");
  ok->SetDefault();
  cancel = new wxButton(dialog, wxID_CANCEL, "&Cancel");
  help = new wxButton(dialog, wxID_HELP, "&Help");
  row->Add(ok, 0, wxTOP | wxBOTTOM | wxLEFT, kDialogBorder);
  row->Add(cancel, 0, wxTOP | wxBOTTOM | wxLEFT, kDialogBorder);
  row->Add(help, 0, wxALL, kDialogBorder);
  return row;
}

void TranslateStandardButtons(wxButton* ok, wxButton* cancel, wxButton* help) {
  ok->SetLabel(ToWx(Translate("dialogs_cpp_246", "&Ok")));
  cancel->SetLabel(ToWx(Translate("dialogs_cpp_247", "&Cancel")));
  help->SetLabel(ToWx(Translate("dialogs_cpp_248", "&Help")));
}

void FinishDialogLayout(wxDialog* dialog, wxSizer* top) {
  dialog->SetSizeHints(wxDefaultSize, wxDefaultSize);
  dialog->SetSizer(top);
  dialog->Layout();
  dialog->Centre(wxBOTH);
}

}  // namespace ql::desktop
