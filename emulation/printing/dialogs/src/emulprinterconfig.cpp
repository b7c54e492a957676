/*
 * Edits the page format through a PageSetupModel that follows the user step by step: a list choice
 * or Best Fit goes to the model at once, and the size list and the maxima are then shown again
 * from it. The two continue check boxes are different, as they reach the model only before the
 * advanced dialog opens and on OK. Because the model has been changed along the way, leaving
 * without OK has to go through OnCancel, which calls the model's Cancel. OK can be refused by the
 * model, and the dialog then stays open.
 */
#include "printdialogs/emulprinterconfig.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>

#include <utility>

#include "printdialogs/dialogcontrols.h"
#include "printdialogs/emulprinteradvconfig.h"

namespace ql::printing {
namespace {

// The lists' control ids, in the order of PageSetupModel::List.
constexpr int kListIds[] = {1511, 1512, 1513, 1508, 1509, 1515, 1516};

constexpr int kGroupId = 1160;
constexpr int kFaceNameId = 1510;
constexpr int kUnitLabelId = 1130;
constexpr int kMaxCplId = 1134;
constexpr int kMaxLppId = 1519;
constexpr int kContinueLinesId = 1111;
constexpr int kContinuePagesId = 1122;
constexpr int kPlatenLabelId = 1706;
constexpr int kPlaten80Id = 1103;
constexpr int kPlaten132Id = 1104;
constexpr int kBestFitTextId = 1707;
constexpr int kBestFitTextWidth = 280;
constexpr int kBestFitId = 1135;
constexpr int kAdvancedId = 1203;

}  // namespace

EmulPrinterConfig::EmulPrinterConfig(wxWindow* parent, PrinterConfigBinding& printer, PrinterModule module,
                                     TranslateFn translate)
    : wxDialog(parent, 1000, wxString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      printer_(printer),
      module_(module),
      translate_(std::move(translate)),
      model_(printer) {
  Build();
  SetDialogTexts(*this, module_, DialogTemplate::PageSetup, translate_);
  wxWindow* group = FindWindow(kGroupId);
  // Orientation 1 is portrait; every other value is shown as landscape.
  const EngineText orientation = printer_.Orientation() == 1 ? EngineText::Portrait : EngineText::Landscape;
  // The group's label is built from the text it has now plus the orientation word, so this must
  // come after SetDialogTexts, which would otherwise overwrite the result.
  group->SetLabel(WxText(PageSetupGroupText(FromWxText(group->GetLabel()),
                                            Translated(module_, orientation, translate_))));
  // The unit, the list entries, the selections and the maxima are read from the model only after
  // this call.
  model_.Initialise();
  FindWindow(kUnitLabelId)
      ->SetLabel(WxText(Translated(module_, model_.Unit().inches ? EngineText::Inches : EngineText::Centimetres,
                                   translate_)));
  FindWindow(kFaceNameId)->SetLabel(WxText(printer_.FontFaceName()));
  // The text must already be translated here, since Wrap puts its line breaks into the current
  // label.
  static_cast<wxStaticText*>(FindWindow(kBestFitTextId))->Wrap(FromDIP(kBestFitTextWidth));
  // The loop index serves both as the List value and as the position in lists_, so kLists,
  // kListIds and the enumeration have to change together.
  for (size_t i = 0; i < kLists; ++i) {
    const auto list = static_cast<List>(i);
    FillList(*lists_[i], model_.Entries(list), model_.Selected(list));
  }
  ShowModel();
  GetSizer()->SetSizeHints(this);
}

void EmulPrinterConfig::Build() {
  auto* outer = new wxBoxSizer(wxVERTICAL);
  // This label remains if the template has no text for the id; the constructor passes whichever
  // label it finds to PageSetupGroupText.
  auto* groupSizer = new wxStaticBoxSizer(new wxStaticBox(this, kGroupId, "Page Setup"), wxVERTICAL);
  wxStaticBox* box = groupSizer->GetStaticBox();
  const auto label = [box](int id) { return new wxStaticText(box, id, wxString()); };
  // Creates the control for one list and files it under its enumeration value, so the rows below
  // can be laid out in any order. Each of the seven lists has to be created exactly once, because
  // ListControl and the constructor dereference the pointers without a check.
  const auto list = [this, box](List which) {
    auto* control = new wxChoice(box, kListIds[static_cast<size_t>(which)]);
    lists_[static_cast<size_t>(which)] = control;
    control->Bind(wxEVT_CHOICE, [this, which](wxCommandEvent&) { OnListChosen(which); });
    return control;
  };
  const auto separator = [&](int headingId) {
    groupSizer->Add(new wxStaticLine(box), 0, wxEXPAND | wxTOP, 8);
    groupSizer->Add(label(headingId), 0, wxTOP | wxBOTTOM, 4);
  };
  const int gap = wxSizerFlags::GetDefaultBorder();

  auto* fontRow = new wxFlexGridSizer(4, gap, 2 * gap);
  fontRow->Add(label(1701), 0, wxALIGN_CENTER_VERTICAL);
  fontRow->Add(label(kFaceNameId), 0, wxALIGN_CENTER_VERTICAL);
  fontRow->Add(label(1150), 0, wxALIGN_CENTER_VERTICAL);
  fontRow->Add(list(List::Size), 0, wxALIGN_CENTER_VERTICAL);
  groupSizer->Add(fontRow, 0, wxALL, gap);

  separator(1704);
  auto* cplRow = new wxFlexGridSizer(3, gap, 2 * gap);
  // Two empty cells fill the first two columns, so that heading 1703 lands in the third, directly
  // above the two maximum values.
  cplRow->AddSpacer(0);
  cplRow->AddSpacer(0);
  cplRow->Add(label(1703), 0, wxALIGN_CENTER_HORIZONTAL);
  cplRow->Add(label(1155), 0, wxALIGN_CENTER_VERTICAL);
  cplRow->Add(list(List::Cpl), 0, wxALIGN_CENTER_VERTICAL);
  maxCpl_ = label(kMaxCplId);
  cplRow->Add(maxCpl_, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL);
  cplRow->Add(label(1156), 0, wxALIGN_CENTER_VERTICAL);
  cplRow->Add(list(List::Lpp), 0, wxALIGN_CENTER_VERTICAL);
  maxLpp_ = label(kMaxLppId);
  cplRow->Add(maxLpp_, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL);
  groupSizer->Add(cplRow, 0, wxALL, gap);
  auto* continueRow = new wxBoxSizer(wxHORIZONTAL);
  continueLines_ = new wxCheckBox(box, kContinueLinesId, wxString());
  continuePages_ = new wxCheckBox(box, kContinuePagesId, wxString());
  continueRow->Add(continueLines_, 0, wxRIGHT, 2 * gap);
  continueRow->Add(continuePages_);
  groupSizer->Add(continueRow, 0, wxALL, gap);
  // The platen width is the engine's, shown only to be kept on OK.
  auto* platenRow = new wxBoxSizer(wxHORIZONTAL);
  wxStaticText* platenLabel = label(kPlatenLabelId);
  platen80_ = new wxRadioButton(box, kPlaten80Id, "&80", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  platen132_ = new wxRadioButton(box, kPlaten132Id, "&132");
  platenRow->Add(platenLabel);
  platenRow->Add(platen80_);
  platenRow->Add(platen132_);
  groupSizer->Add(platenRow);
  for (wxWindow* hidden : {static_cast<wxWindow*>(platenLabel), static_cast<wxWindow*>(platen80_),
                           static_cast<wxWindow*>(platen132_)}) {
    hidden->Hide();
  }
  // Hides the sizer row as well as its windows, so it takes no space between the check boxes and
  // the margin heading.
  groupSizer->Hide(platenRow);

  auto* marginHeading = new wxBoxSizer(wxHORIZONTAL);
  groupSizer->Add(new wxStaticLine(box), 0, wxEXPAND | wxTOP, 8);
  marginHeading->Add(label(1702), 0, wxRIGHT, gap);
  marginHeading->Add(label(kUnitLabelId));
  groupSizer->Add(marginHeading, 0, wxTOP | wxBOTTOM, 4);
  auto* margins = new wxFlexGridSizer(4, gap, 2 * gap);
  margins->Add(label(1153), 0, wxALIGN_CENTER_VERTICAL);
  margins->Add(list(List::Left), 0, wxALIGN_CENTER_VERTICAL);
  margins->Add(label(1154), 0, wxALIGN_CENTER_VERTICAL);
  margins->Add(list(List::Right), 0, wxALIGN_CENTER_VERTICAL);
  margins->Add(label(1151), 0, wxALIGN_CENTER_VERTICAL);
  margins->Add(list(List::Top), 0, wxALIGN_CENTER_VERTICAL);
  margins->Add(label(1152), 0, wxALIGN_CENTER_VERTICAL);
  margins->Add(list(List::Bottom), 0, wxALIGN_CENTER_VERTICAL);
  groupSizer->Add(margins, 0, wxALL, gap);

  separator(1705);
  auto* bestFitRow = new wxBoxSizer(wxHORIZONTAL);
  bestFitRow->Add(label(kBestFitTextId), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  bestFitRow->Add(new wxButton(box, kBestFitId, wxString()), 0, wxALIGN_CENTER_VERTICAL);
  groupSizer->Add(bestFitRow, 0, wxEXPAND | wxALL, gap);
  outer->Add(groupSizer, 0, wxEXPAND | wxALL, gap);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kAdvancedId, wxString()));
  buttons->AddStretchSpacer();
  FinishButtonRow(*this, buttons, outer, gap);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBestFit(); }, kBestFitId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdvanced(); }, kAdvancedId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, IDOK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, IDCANCEL);
  // Help has nothing to show.
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) {}, kHelpButtonId);
  // The close box takes the same path as Cancel, so the model's Cancel runs here too.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
}

// Brings the maxima, the check boxes and the platen radios in line with the model. The lists are
// not touched; the constructor fills them beforehand.
void EmulPrinterConfig::ShowModel() {
  ShowMaxima();
  continueLines_->SetValue(model_.ContinueLines());
  continuePages_->SetValue(model_.ContinuePages());
  platen80_->SetValue(model_.Platen80());
  platen132_->SetValue(model_.Platen132());
}

void EmulPrinterConfig::ShowMaxima() {
  maxCpl_->SetLabel(wxString::Format("%d", model_.MaximumCpl()));
  maxLpp_->SetLabel(wxString::Format("%d", model_.MaximumLpp()));
  // A new label can need a different width, for instance when a maximum goes from 99 to 132, so
  // the dialog is laid out again.
  Layout();
}

// Passes the choice to the model at once and then shows what came of it. ShowSelection does not
// raise wxEVT_CHOICE, so setting the size list here does not call this handler again.
void EmulPrinterConfig::OnListChosen(List list) {
  const Selection entry = SelectedEntry(ListControl(list));
  if (!entry) return;
  model_.Choose(list, *entry);
  // The size list shows the size the engine obtained.
  ShowSelection(ListControl(List::Size), model_.Selected(List::Size));
  ShowMaxima();
}

// Lets the model choose the fit, then refreshes the size list and the maxima; the other lists keep
// their selections.
void EmulPrinterConfig::OnBestFit() {
  model_.BestFit();
  ShowSelection(ListControl(List::Size), model_.Selected(List::Size));
  ShowMaxima();
}

// The advanced dialog has the same two continue options and works on the same printer through a
// model of its own. The boxes are therefore handed over before it opens and read back after it
// closes. BeforeAdvanced has to run before the dialog is constructed, because the constructor
// already reads the printer's values into its controls.
void EmulPrinterConfig::OnAdvanced() {
  model_.SetContinueLines(continueLines_->GetValue());
  model_.SetContinuePages(continuePages_->GetValue());
  model_.BeforeAdvanced();
  {
    EmulPrinterAdvConfig advanced(this, printer_, module_, translate_);
    advanced.CentreOnParent();
    advanced.ShowModal();
  }
  // Runs whether the advanced dialog ended with OK or Cancel, and only after that dialog has been
  // destroyed at the end of the block.
  model_.AfterAdvanced();
  continueLines_->SetValue(model_.ContinueLines());
  continuePages_->SetValue(model_.ContinuePages());
}

// Only the check boxes need copying, as OnListChosen has already given the model every list
// choice. The model receives the question as a callback and decides itself whether to ask it.
void EmulPrinterConfig::OnOk() {
  model_.SetContinueLines(continueLines_->GetValue());
  model_.SetContinuePages(continuePages_->GetValue());
  const auto askContinue = [this] {
    wxMessageDialog warning(this, WxText(Translated(module_, EngineText::FitWarning, translate_)),
                            WxText(kFitWarningCaption), wxYES_NO | wxICON_WARNING);
    // Only Yes continues; any other way of ending the box counts as a refusal.
    return warning.ShowModal() == wxID_YES;
  };
  // When Ok returns false the dialog stays open with its controls as they are, so the user can
  // change the values and try again.
  if (model_.Ok(askContinue)) EndModal(IDOK);
}

void EmulPrinterConfig::OnCancel() {
  model_.Cancel();
  // EndModal is valid only while the dialog runs modally, so it is guarded; the model's Cancel is
  // called in either case.
  if (IsModal()) EndModal(IDCANCEL);
}

}  // namespace ql::printing
