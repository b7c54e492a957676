// The advanced options dialog (template 1002): text and output options,
// the host's formatting, the flush time-out, logging, the test page and
// the Position Paper... dialog, over the advanced model.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <array>

#include "printing/configdialogmodel.h"
#include "printing/configdialogtexts.h"

namespace ql::printing {

class EmulPrinterAdvConfig : public wxDialog {
 public:
  EmulPrinterAdvConfig(wxWindow* parent, PrinterConfigBinding& printer, PrinterModule module, TranslateFn translate);

 private:
  void Build();
  void OnOk();
  void OnPositionPaper();

  PrinterConfigBinding& printer_;
  PrinterModule module_;
  TranslateFn translate_;
  AdvancedModel model_;
  wxCheckBox* allCaps_ = nullptr;
  wxCheckBox* spaceLines_ = nullptr;
  wxCheckBox* spaceChars_ = nullptr;
  wxCheckBox* continueLines_ = nullptr;
  wxCheckBox* continuePages_ = nullptr;
  wxCheckBox* inhibitSeparator_ = nullptr;
  wxCheckBox* logging_ = nullptr;
  wxTextCtrl* logFile_ = nullptr;
  wxChoice* minutes_ = nullptr;
  // Ignore, Apply and Save, Apply: the group's order.
  std::array<wxRadioButton*, 3> hostFormatting_{};
};

}  // namespace ql::printing
