/*
 * Lets the user pick a row, a column and a message, and either print them at once or accept them.
 * Both Print and OK first copy the controls into the PaperPositionModel through ReadControls, so
 * the model acts on what is shown at that moment. Print leaves the dialog open for another try,
 * whereas OK ends it. Cancel and the close box end it without calling the model's Ok.
 */
#include "printdialogs/emulprinterpaperpos.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "printdialogs/dialogcontrols.h"

namespace ql::printing {
namespace {

constexpr int kPrintId = 1505;
constexpr int kMessageWidth = 280;

}  // namespace

EmulPrinterPaperPos::EmulPrinterPaperPos(wxWindow* parent, PrinterConfigBinding& printer, PrinterModule module,
                                         const TranslateFn& translate)
    : wxDialog(parent, 1003, wxString()), model_(printer) {
  Build();
  SetDialogTexts(*this, module, DialogTemplate::PaperPosition, translate);
  // The row and column selections may be empty, in which case the list shows no entry.
  FillList(*rows_, model_.RowEntries(), model_.row);
  FillList(*columns_, model_.ColumnEntries(), model_.column);
  message_->ChangeValue(WxText(model_.message));
  // Done last, when the texts and list entries that determine the size are in place.
  GetSizer()->SetSizeHints(this);
}

void EmulPrinterPaperPos::Build() {
  const int gap = wxSizerFlags::GetDefaultBorder();
  auto* outer = new wxBoxSizer(wxVERTICAL);
  auto* position = new wxStaticBoxSizer(new wxStaticBox(this, 1715, wxString()), wxHORIZONTAL);
  wxStaticBox* positionBox = position->GetStaticBox();
  rows_ = new wxChoice(positionBox, 1502);
  columns_ = new wxChoice(positionBox, 1503);
  position->Add(new wxStaticText(positionBox, 1711, wxString()), 0, wxALIGN_CENTER_VERTICAL | wxALL, gap / 2);
  position->Add(rows_, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap / 2);
  position->Add(new wxStaticText(positionBox, 1712, wxString()), 0, wxALIGN_CENTER_VERTICAL | wxALL, gap / 2);
  position->Add(columns_, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap / 2);
  outer->Add(position, 0, wxEXPAND | wxALL, gap);

  auto* message = new wxStaticBoxSizer(new wxStaticBox(this, 1714, wxString()), wxHORIZONTAL);
  // The width is given in device-independent pixels and scaled by FromDIP; the height of -1 leaves
  // the control at its default.
  message_ = new wxTextCtrl(message->GetStaticBox(), 1504, wxString(), wxDefaultPosition,
                            wxSize(FromDIP(kMessageWidth), -1));
  message->Add(message_, 1, wxALIGN_CENTER_VERTICAL | wxALL, gap / 2);
  message->Add(new wxButton(message->GetStaticBox(), kPrintId, wxString()), 0, wxALIGN_CENTER_VERTICAL | wxALL,
               gap / 2);
  outer->Add(message, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // There are no buttons at the left here, so the spacer alone pushes the shared buttons to the
  // right.
  buttons->AddStretchSpacer();
  FinishButtonRow(*this, buttons, outer, gap);
  // ReadControls has to come first, otherwise the model would print the values from the opening of
  // the dialog or from the previous Print.
  Bind(wxEVT_BUTTON,
       [this](wxCommandEvent&) {
         ReadControls();
         model_.Print();
       },
       kPrintId);
  Bind(wxEVT_BUTTON,
       [this](wxCommandEvent&) {
         ReadControls();
         model_.Ok();
         EndModal(IDOK);
       },
       IDOK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(IDCANCEL); }, IDCANCEL);
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) {}, kHelpButtonId);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(IDCANCEL); });
}

// A list without a selection gives an empty value, not entry 0, so the model has to cope with a
// missing row or column.
void EmulPrinterPaperPos::ReadControls() {
  model_.row = SelectedEntry(*rows_);
  model_.column = SelectedEntry(*columns_);
  model_.message = FromWxText(message_->GetValue());
}

}  // namespace ql::printing
