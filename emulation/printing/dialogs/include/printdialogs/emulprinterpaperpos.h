// The paper-position dialog (template 1003): the row and column a message
// prints at, printed at once with Print, over the paper-position model.
#pragma once

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "printing/configdialogmodel.h"
#include "printing/configdialogtexts.h"

namespace ql::printing {

class EmulPrinterPaperPos : public wxDialog {
 public:
  EmulPrinterPaperPos(wxWindow* parent, PrinterConfigBinding& printer, PrinterModule module,
                      const TranslateFn& translate);

 private:
  void Build();
  // The controls' row, column and message into the model.
  void ReadControls();

  PaperPositionModel model_;
  wxChoice* rows_ = nullptr;
  wxChoice* columns_ = nullptr;
  wxTextCtrl* message_ = nullptr;
};

}  // namespace ql::printing
