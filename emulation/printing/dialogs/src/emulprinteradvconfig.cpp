/*
 * Shows the values of an AdvancedModel in check boxes, radios, a list and a text field, and hands
 * them back when OK is pressed. The constructor builds the controls, gives them their translated
 * texts and then fills them from the model, in that order. The host formatting radios write to the
 * model as soon as they are clicked, while the other controls are read together in OnOk. Cancel
 * and the close box end the dialog without calling the model's Ok.
 */
#include "printdialogs/emulprinteradvconfig.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <utility>

#include "printdialogs/dialogcontrols.h"
#include "printdialogs/emulprinterpaperpos.h"

namespace ql::printing {
namespace {

// The position in this array is the value kept in hostFormattingRadio, and the ids do not ascend:
// radio 1 is control 1117 and radio 2 is control 1116.
constexpr int kHostFormattingIds[] = {1115, 1117, 1116};
constexpr int kMinutesId = 1120;
constexpr int kFlushTextId = 1708;
constexpr int kPositionPaperId = 1124;
constexpr int kTestPageId = 1123;
constexpr int kFlushTextWidth = 260;

}  // namespace

EmulPrinterAdvConfig::EmulPrinterAdvConfig(wxWindow* parent, PrinterConfigBinding& printer, PrinterModule module,
                                           TranslateFn translate)
    : wxDialog(parent, 1002, wxString()),
      printer_(printer),
      module_(module),
      translate_(std::move(translate)),
      model_(printer) {
  // The control pointers are null until Build has run, so everything below depends on it.
  Build();
  SetDialogTexts(*this, module_, DialogTemplate::Advanced, translate_);
  // Wrap breaks the label the control has at that moment, so it has to follow SetDialogTexts;
  // called earlier it would work on an empty text.
  static_cast<wxStaticText*>(FindWindow(kFlushTextId))->Wrap(FromDIP(kFlushTextWidth));
  allCaps_->SetValue(model_.allCaps);
  spaceLines_->SetValue(model_.spaceLines);
  spaceChars_->SetValue(model_.spaceChars);
  continueLines_->SetValue(model_.continueLines);
  continuePages_->SetValue(model_.continuePages);
  inhibitSeparator_->SetValue(model_.inhibitSeparator);
  logging_->SetValue(model_.logging);
  // ChangeValue sets the text without sending a text event, which SetValue would do.
  logFile_->ChangeValue(WxText(model_.logFileName));
  FillList(*minutes_, model_.MinutesEntries(), model_.minutes);
  // A stored value that no radio names leaves the group as the toolkit
  // shows it; the value is kept unless one is chosen.
  if (model_.hostFormattingRadio >= 0) hostFormatting_[static_cast<size_t>(model_.hostFormattingRadio)]->SetValue(true);
  // The size comes last because the labels, the wrapped text and the list entries all affect how
  // much room the controls need.
  GetSizer()->SetSizeHints(this);
}

void EmulPrinterAdvConfig::Build() {
  const int gap = wxSizerFlags::GetDefaultBorder();
  auto* outer = new wxBoxSizer(wxVERTICAL);
  auto* columns = new wxBoxSizer(wxHORIZONTAL);

  auto* options = new wxStaticBoxSizer(new wxStaticBox(this, 1711, wxString()), wxVERTICAL);
  // The boxes are children of the group's static box, not of the dialog. FindWindow searches
  // descendants, so SetDialogTexts still reaches them by id.
  const auto check = [gap](wxStaticBoxSizer* group, int id) {
    auto* box = new wxCheckBox(group->GetStaticBox(), id, wxString());
    group->Add(box, 0, wxALL, gap / 2);
    return box;
  };
  allCaps_ = check(options, 1110);
  spaceLines_ = check(options, 1114);
  spaceChars_ = check(options, 1113);
  continueLines_ = check(options, 1111);
  continuePages_ = check(options, 1122);
  inhibitSeparator_ = check(options, 1106);
  columns->Add(options, 1, wxEXPAND | wxALL, gap);

  auto* right = new wxBoxSizer(wxVERTICAL);
  auto* host = new wxStaticBoxSizer(new wxStaticBox(this, 1709, wxString()), wxVERTICAL);
  for (size_t i = 0; i < hostFormatting_.size(); ++i) {
    // Only the first radio carries wxRB_GROUP; the ones created after it join its group, so
    // exactly these three exclude each other.
    hostFormatting_[i] = new wxRadioButton(host->GetStaticBox(), kHostFormattingIds[i], wxString(), wxDefaultPosition,
                                           wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    hostFormatting_[i]->Bind(wxEVT_RADIOBUTTON,
                             [this, i](wxCommandEvent&) { model_.hostFormattingRadio = static_cast<int32_t>(i); });
    host->Add(hostFormatting_[i], 0, wxALL, gap / 2);
  }
  right->Add(host, 0, wxEXPAND | wxBOTTOM, gap);

  auto* flush = new wxStaticBoxSizer(new wxStaticBox(this, 1710, wxString()), wxVERTICAL);
  auto* minutesRow = new wxBoxSizer(wxHORIZONTAL);
  minutesRow->Add(new wxStaticText(flush->GetStaticBox(), 1707, wxString()), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  minutes_ = new wxChoice(flush->GetStaticBox(), kMinutesId);
  minutesRow->Add(minutes_, 0, wxALIGN_CENTER_VERTICAL);
  flush->Add(minutesRow, 0, wxALL, gap / 2);
  flush->Add(new wxStaticText(flush->GetStaticBox(), kFlushTextId, wxString()), 0, wxALL, gap / 2);
  right->Add(flush, 0, wxEXPAND | wxBOTTOM, gap);

  auto* log = new wxStaticBoxSizer(new wxStaticBox(this, 1121, wxString()), wxHORIZONTAL);
  logging_ = new wxCheckBox(log->GetStaticBox(), 1118, wxString());
  logFile_ = new wxTextCtrl(log->GetStaticBox(), 1119, wxString());
  log->Add(logging_, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap / 2);
  log->Add(logFile_, 1, wxALIGN_CENTER_VERTICAL | wxALL, gap / 2);
  right->Add(log, 0, wxEXPAND);
  columns->Add(right, 1, wxEXPAND | wxALL, gap);
  outer->Add(columns, 1, wxEXPAND);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kPositionPaperId, wxString()), 0, wxRIGHT, gap);
  buttons->Add(new wxButton(this, kTestPageId, wxString()));
  // The stretch spacer keeps the two buttons above at the left and pushes OK, Cancel and Help to
  // the right edge.
  buttons->AddStretchSpacer();
  FinishButtonRow(*this, buttons, outer, gap);
  // The test page prints with the values in force, not this dialog's.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { model_.PrintTestPage(); }, kTestPageId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPositionPaper(); }, kPositionPaperId);
  // These handlers run before wxDialog's own button handling and do not skip the event, so the
  // dialog ends only through the EndModal calls here.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, IDOK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(IDCANCEL); }, IDCANCEL);
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) {}, kHelpButtonId);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(IDCANCEL); });
}

// Copies the controls into the model before model_.Ok() is called. The host formatting is not
// copied because its radios have already stored their index, and minutes becomes empty when the
// list has no selection.
void EmulPrinterAdvConfig::OnOk() {
  model_.allCaps = allCaps_->GetValue();
  model_.spaceLines = spaceLines_->GetValue();
  model_.spaceChars = spaceChars_->GetValue();
  model_.continueLines = continueLines_->GetValue();
  model_.continuePages = continuePages_->GetValue();
  model_.inhibitSeparator = inhibitSeparator_->GetValue();
  model_.logging = logging_->GetValue();
  model_.logFileName = FromWxText(logFile_->GetValue());
  model_.minutes = SelectedEntry(*minutes_);
  model_.Ok();
  EndModal(IDOK);
}

// The position dialog builds its own model on the same printer. Its result is not looked at, and
// no control here is refreshed afterwards.
void EmulPrinterAdvConfig::OnPositionPaper() {
  EmulPrinterPaperPos position(this, printer_, module_, translate_);
  position.CentreOnParent();
  position.ShowModal();
}

}  // namespace ql::printing
