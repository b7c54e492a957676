// The dialogs of scripts on wx: a modal wxDialog built from a script's
// dialog description (controls placed in dialog units of the dialog's
// font, as Windows places them), the one-line input dialog and the report
// dialog of many lines; and the file dialog (filedialog.h). Each runs on
// wx's main thread only, over the top-level window of a host window.
#pragma once

#include "platform/guibackend.h"

namespace ql::gui {

class WxDialogBackend final : public DialogBackend {
 public:
  ScriptDialogResult RunScriptDialog(ScriptDialogSpec& spec, HWND owner) override;
  std::u16string DialogOwnerTitle(HWND owner) override;
  int RunInputBox(InputBoxSpec& spec, HWND owner) override;
  int ShowTextReport(const TextReportSpec& spec, HWND owner) override;
  BOOL GetOpenFileName(OPENFILENAMEW& request) override;
  BOOL ChooseColor(CHOOSECOLORW& request) override;
  BOOL ChooseFont(CHOOSEFONTW& request) override;
  BOOL PrintSetup(PRINTDLGW& request) override;
};

// The id a script dialog ends with when "Cancel script" was chosen from
// the menu of its background.
inline constexpr int kCancelScriptCommand = 103;

}  // namespace ql::gui
