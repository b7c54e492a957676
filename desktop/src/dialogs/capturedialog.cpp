#include "desktop/dialogs/capturedialog.h"

#include <wx/filedlg.h>
#include <wx/statbox.h>

#include <filesystem>
#include <system_error>

#include "desktop/dialogs/dialoglayout.h"
#include "desktop/documentsfolder.h"
#include "desktop/globalcfg.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"
#include "text/utf16.h"

namespace ql::desktop {

// ---- layout ---------------------------------------------------------------------

fbcCaptureDlg::fbcCaptureDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size, long style)
    : TBaseDialog(parent, id, title, size, style) {
  auto* top = new wxBoxSizer(wxVERTICAL);

  m_modeGroup = new wxStaticBoxSizer(wxVERTICAL, this, "Capture mode");
  wxStaticBox* modeBox = m_modeGroup->GetStaticBox();
  m_diagnostic =
      new wxRadioButton(modeBox, kCaptureDiagnosticId, "&Diagnostic", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_diagnostic->SetValue(true);
  m_visual = new wxRadioButton(modeBox, kCaptureVisualId, "&Visual");
  m_raw = new wxRadioButton(modeBox, kCaptureRawId, "&Raw");
  for (wxRadioButton* button : {m_diagnostic, m_visual, m_raw}) m_modeGroup->Add(button, 0, wxALL, kDialogBorder);
  top->Add(m_modeGroup, 0, wxEXPAND | wxALL, kDialogBorder);

  m_targetGroup = new wxStaticBoxSizer(wxVERTICAL, this, "Capture to");
  wxStaticBox* targetBox = m_targetGroup->GetStaticBox();
  auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
  m_toFile = new wxRadioButton(targetBox, kCaptureToFileId, "&File", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_toFile->SetValue(true);
  m_fileName = new wxTextCtrl(targetBox, kCaptureFileNameId, wxString());
  m_browse = new wxButton(targetBox, kCaptureBrowseId, "...", wxDefaultPosition, wxSize(20, 20), wxBU_EXACTFIT);
  m_browse->SetToolTip("Browse");
  fileRow->Add(m_toFile, 0, wxALIGN_CENTER_VERTICAL | wxALL, kDialogBorder);
  fileRow->AddSpacer(10);
  fileRow->Add(m_fileName, 1, wxALIGN_CENTER_VERTICAL | wxALL, kDialogBorder);
  fileRow->Add(m_browse, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, kDialogBorder);
  m_targetGroup->Add(fileRow, 0, wxEXPAND, 0);
  m_toClipboard = new wxRadioButton(targetBox, kCaptureToClipboardId, "&Clipboard");
  m_targetGroup->Add(m_toClipboard, 0, wxALL, kDialogBorder);
  top->Add(m_targetGroup, 0, wxEXPAND | wxALL, kDialogBorder);

  m_fileModeGroup = new wxStaticBoxSizer(wxVERTICAL, this, "File mode");
  wxStaticBox* fileModeBox = m_fileModeGroup->GetStaticBox();
  m_append = new wxCheckBox(fileModeBox, kCaptureAppendId, "&Append");
  m_compressed = new wxCheckBox(fileModeBox, kCaptureCompressedId, "Co&mpressed");
  m_compressed->SetValue(true);
  m_fileModeGroup->Add(m_append, 0, wxALL, kDialogBorder);
  m_fileModeGroup->Add(m_compressed, 0, wxALL, kDialogBorder);
  top->Add(m_fileModeGroup, 0, wxEXPAND | wxALL, kDialogBorder);

  m_buttonRow = StandardButtonRow(this, m_ok, m_cancel, m_help);
  top->Add(m_buttonRow, 0, wxEXPAND, 0);
  FinishDialogLayout(this, top);
  CentreOnParent();

  for (wxRadioButton* button : {m_diagnostic, m_visual, m_raw})
    button->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) { OnModeSelected(event); });
  m_toFile->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) { OnFileSelected(event); });
  m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { OnBrowse(event); });
  m_toClipboard->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) { OnClipboardSelected(event); });
  m_compressed->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { OnCompressedClicked(event); });
}

// ---- behaviour ------------------------------------------------------------------

TCaptureDlg::TCaptureDlg(wxWindow* parent, TGlobalCfg& layout) : fbcCaptureDlg(parent), layout_(layout) {
  m_settingsName = m_helpTopic = u"CaptureDlg";
  SetTitle(ToWx(Translate("forms_h_509", "Capture")));
  m_modeGroup->GetStaticBox()->SetLabel(ToWx(Translate("dialogs_cpp_182", "Capture mode")));
  m_diagnostic->SetLabel(ToWx(Translate("dialogs_cpp_183", "&Diagnostic")));
  m_visual->SetLabel(ToWx(Translate("dialogs_cpp_184", "&Visual")));
  m_raw->SetLabel(ToWx(Translate("dialogs_cpp_185", "&Raw")));
  m_targetGroup->GetStaticBox()->SetLabel(ToWx(Translate("dialogs_cpp_186", "Capture to")));
  m_toFile->SetLabel(ToWx(Translate("dialogs_cpp_187", "&File")));
  m_toClipboard->SetLabel(ToWx(Translate("dialogs_cpp_188", "&Clipboard")));
  m_fileModeGroup->GetStaticBox()->SetLabel(ToWx(Translate("dialogs_cpp_189", "File mode")));
  m_append->SetLabel(ToWx(Translate("dialogs_cpp_190", "&Append")));
  m_compressed->SetLabel(ToWx(Translate("dialogs_cpp_191", "Co&mpressed")));
  TranslateStandardButtons(m_ok, m_cancel, m_help);

  const std::u16string remembered =
      layout_.captureFile.empty() ? DocumentsFilePath(kDefaultCaptureFile) : layout_.captureFile;
  m_fileName->ChangeValue(ToWx(remembered));
  UpdateControls();
}

void TCaptureDlg::PresetCompressed(bool compressed) {
  m_compressed->SetValue(compressed);
  compressedChoice_ = compressed;
}

void TCaptureDlg::UpdateControls() {
  const bool diagnostic = !m_raw->GetValue() && !m_visual->GetValue();
  m_append->Enable(!diagnostic);
  if (diagnostic) {
    m_toClipboard->Enable(false);
    m_toFile->SetValue(true);
    m_compressed->Enable(true);
    m_compressed->SetValue(compressedChoice_);
    return;
  }
  m_toClipboard->Enable(true);
  if (clipboardChoice_)
    m_toClipboard->SetValue(true);
  else
    m_toFile->SetValue(true);
  m_compressed->SetValue(false);
  m_compressed->Enable(false);
}

void TCaptureDlg::OnModeSelected(wxCommandEvent&) { UpdateControls(); }

void TCaptureDlg::OnFileSelected(wxCommandEvent&) { clipboardChoice_ = m_toClipboard->GetValue(); }

void TCaptureDlg::OnClipboardSelected(wxCommandEvent&) { clipboardChoice_ = m_toClipboard->GetValue(); }

void TCaptureDlg::OnCompressedClicked(wxCommandEvent&) { compressedChoice_ = m_compressed->GetValue(); }

void TCaptureDlg::OnBrowse(wxCommandEvent&) {
  wxFileDialog chooser(
      this, ToWx(Translate("dialogs_cpp_194", "Start Quillon Capture")), wxString(), m_fileName->GetValue(),
      ToWx(Translate("dialogs_cpp_195", "Quillon capture files (*.cap)|*.cap|All files (*.*)|*.*")), wxFD_SAVE);
  if (chooser.ShowModal() == wxID_OK) m_fileName->SetValue(chooser.GetPath());
}

bool TCaptureDlg::MayOverwrite(const std::u16string& absoluteName) {
  std::error_code error;
  const std::filesystem::path path(Utf16ToUtf8(absoluteName));
  if (!std::filesystem::exists(path, error) || std::filesystem::is_directory(path, error)) return true;
  const std::u16string question =
      FillIn(Translate("dialogs_cpp_178", "The file '%s' already exists.\nThe contents will be overwritten. Proceed?"),
             u"%s", absoluteName);
  return wxQuillonMessageBox(question, kAppName, wxOK | wxCANCEL | wxICON_EXCLAMATION, this) == wxOK;
}

void TCaptureDlg::EndModal(int code) {
  if (code != wxID_OK) {
    TBaseDialog::EndModal(code);
    return;
  }
  const bool toFile = !m_toClipboard->GetValue();
  fileName_ = FromWx(m_fileName->GetValue());
  if (toFile && fileName_.empty()) {
    wxQuillonMessageBox(Translate("dialogs_cpp_164", "No file name was given"), kAppName, wxOK | wxICON_EXCLAMATION,
                        nullptr);
    return;
  }
  fileName_ = AbsoluteFileName(fileName_);
  // A diagnostic capture always starts its file anew; a visual or raw one
  // only when it is not appended.
  const bool diagnostic = !m_raw->GetValue() && !m_visual->GetValue();
  const bool overwrites = diagnostic || (toFile && !m_append->GetValue());
  if (overwrites && !MayOverwrite(fileName_)) return;
  layout_.captureFile = fileName_;
  TBaseDialog::EndModal(code);
}

std::u16string AbsoluteFileName(const std::u16string& name) {
  if (name.empty()) return name;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(Utf16ToUtf8(name)), error);
  if (error) return name;
  return Utf8ToUtf16(absolute.lexically_normal().string());
}

}  // namespace ql::desktop
