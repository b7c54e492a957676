// The page set-up dialog (template 1000): font size, characters per line,
// lines per page, the four margins in the user's unit, best fit, and the
// Advanced... dialog, over the page set-up model.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <array>

#include "printing/configdialogmodel.h"
#include "printing/configdialogtexts.h"

namespace ql::printing {

class EmulPrinterConfig : public wxDialog {
 public:
  // The texts are set and the model initialised here: the format is
  // applied and its copy kept for Cancel.
  EmulPrinterConfig(wxWindow* parent, PrinterConfigBinding& printer, PrinterModule module, TranslateFn translate);

 private:
  using List = PageSetupModel::List;
  static constexpr size_t kLists = 7;

  void Build();
  void ShowModel();
  void ShowMaxima();
  void OnListChosen(List list);
  void OnBestFit();
  void OnAdvanced();
  void OnOk();
  void OnCancel();
  wxChoice& ListControl(List list) { return *lists_[static_cast<size_t>(list)]; }

  PrinterConfigBinding& printer_;
  PrinterModule module_;
  TranslateFn translate_;
  PageSetupModel model_;
  std::array<wxChoice*, kLists> lists_{};
  wxStaticText* maxCpl_ = nullptr;
  wxStaticText* maxLpp_ = nullptr;
  wxCheckBox* continueLines_ = nullptr;
  wxCheckBox* continuePages_ = nullptr;
  wxRadioButton* platen80_ = nullptr;
  wxRadioButton* platen132_ = nullptr;
};

}  // namespace ql::printing
