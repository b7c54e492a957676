#include "desktop/programhelp.h"

#include "desktop/commandids.h"
#include "desktop/dialogs/basedialog.h"
#include "desktop/dialogs/helpdiagnostics.h"
#include "desktop/helpbook.h"
#include "desktop/quillonctrl.h"
#include "desktop/translate.h"
#include "framework/propertydef.h"

namespace ql::desktop {
namespace {

void Warn(const std::u16string& message, wxWindow* parent) {
  wxQuillonMessageBox(message, kAppName, wxOK | wxICON_WARNING, parent);
}

}  // namespace

TProgramHelp::TProgramHelp(wxWindow* frame)
    : frame_(frame), controller_(std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE, frame)) {}

TProgramHelp::~TProgramHelp() {
  if (wxFrame* window = controller_->GetFrame()) window->Destroy();
}

void TProgramHelp::SetSettings(const std::u16string& helpFile, const std::u16string& topicsFile, bool diagnostics) {
  settingsRead_ = true;
  helpFile_ = helpFile;
  helpTopicsFile_ = topicsFile;
  helpDiagnostics_ = diagnostics;
}

void TProgramHelp::LoadHelpSettings(wxQuillonCtrl* control) {
  if (settingsRead_ || !control || control->Session == 0) return;
  settingsRead_ = true;
  if (!control->Kernel.PropGetValueW) return;
  control->GetPropertyText(u"HelpFile", helpFile_);
  control->GetPropertyText(u"HelpTopicsFile", helpTopicsFile_);
  uint8_t diagnostics = 0;
  if (control->Kernel.PropGetValueW(control->Session, u"HelpDiagnostics", kPropBoolean, &diagnostics, nullptr) == 0)
    helpDiagnostics_ = diagnostics != 0;
}

bool TProgramHelp::EnsureHelpLoaded() {
  const bool wasLoaded = helpLoaded_;
  helpLoaded_ = true;
  if (!wasLoaded) {
    if (helpFile_.empty() || HelpBookExists(helpFile_)) {
      bookLoaded_ = !helpFile_.empty() && LoadHelpBook(*controller_, helpFile_);
    } else {
      Warn(FillIn(Translate("mainframe_cpp_1565", "Warning: Could not find help file \"%s\""), u"%s", helpFile_),
           frame_);
      helpLoaded_ = false;
    }
  } else if (!helpDiagnostics_) {
    return true;
  }
  if (!LoadHelpTopics(topics_, helpTopicsFile_)) {
    Warn(Translate("mainframe_cpp_1577", "Errors with help-topics file \"") + helpTopicsFile_ + u"\"\n" +
             topics_.ErrorText(),
         frame_);
    helpLoaded_ = false;
  }
  return true;
}

void TProgramHelp::ShowContents() {
  if (bookLoaded_) controller_->DisplayContents();
}

void TProgramHelp::ShowHelp(const std::u16string& topic) {
  EnsureHelpLoaded();
  if (helpDiagnostics_) {
    THelpDiagDlg dialog(frame_, topic);
    dialog.ShowModal();
  }
  const int32_t id = topics_.Find(topic);
  if (id != -1 && bookLoaded_ && controller_->DisplaySection(id)) return;
  if (helpDiagnostics_)
    Warn(FillIn(Translate("mainframe_cpp_1550", "No help found for topic %s"), u"%s", topic), frame_);
  else
    ShowContents();
}

bool TProgramHelp::RunCommand(int id) {
  switch (id) {
    case kCmdHelpIndex:
      EnsureHelpLoaded();
      ShowContents();
      return true;
    case kCmdHelpComms:
      ShowHelp(u"commsGeneral.index");
      return true;
    case kCmdHelpEmulation:
      ShowHelp(u"emulationGeneral.index");
      return true;
    case kCmdHelpFileTransfer:
      ShowHelp(u"fileGeneral.index");
      return true;
    default:
      return false;
  }
}

}  // namespace ql::desktop
