// The capture dialog: how a session's data is captured (diagnostic,
// visual or raw), where to (a file or the clipboard) and, for a file, its
// name and whether it is appended to or compressed. It checks the name on
// OK, asks before an existing file is overwritten and remembers the last
// accepted name in the layout settings. A layout (fbcCaptureDlg: the
// controls with fixed ids and English texts) and a behaviour class
// (TCaptureDlg: the translated texts, the controls kept consistent).
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <string>

#include "desktop/dialogs/basedialog.h"

namespace ql::desktop {

class TGlobalCfg;

inline constexpr wxWindowID kCaptureDlgId = 1090;
inline constexpr wxWindowID kCaptureDiagnosticId = 1091;
inline constexpr wxWindowID kCaptureVisualId = 1092;
inline constexpr wxWindowID kCaptureRawId = 1093;
inline constexpr wxWindowID kCaptureToFileId = 1094;
inline constexpr wxWindowID kCaptureFileNameId = 1095;
inline constexpr wxWindowID kCaptureBrowseId = 1061;
inline constexpr wxWindowID kCaptureToClipboardId = 1096;
inline constexpr wxWindowID kCaptureAppendId = 1097;
inline constexpr wxWindowID kCaptureCompressedId = 1098;

// The file proposed when no capture file has been accepted yet, in the
// user's documents folder.
inline constexpr char16_t kDefaultCaptureFile[] = u"quillon.cap";

class fbcCaptureDlg : public TBaseDialog {
 public:
  explicit fbcCaptureDlg(wxWindow* parent, wxWindowID id = kCaptureDlgId,
                         const wxString& title = wxString::FromUTF8("Capture"), const wxSize& size = wxSize(424, 327),
                         long style = wxDEFAULT_DIALOG_STYLE);

 protected:
  virtual void OnModeSelected(wxCommandEvent& event) { event.Skip(); }
  virtual void OnFileSelected(wxCommandEvent& event) { event.Skip(); }
  virtual void OnBrowse(wxCommandEvent& event) { event.Skip(); }
  virtual void OnClipboardSelected(wxCommandEvent& event) { event.Skip(); }
  virtual void OnCompressedClicked(wxCommandEvent& event) { event.Skip(); }

  wxStaticBoxSizer* m_modeGroup;
  wxRadioButton* m_diagnostic;
  wxRadioButton* m_visual;
  wxRadioButton* m_raw;
  wxStaticBoxSizer* m_targetGroup;
  wxRadioButton* m_toFile;
  wxTextCtrl* m_fileName;
  wxButton* m_browse;
  wxRadioButton* m_toClipboard;
  wxStaticBoxSizer* m_fileModeGroup;
  wxCheckBox* m_append;
  wxCheckBox* m_compressed;
  wxBoxSizer* m_buttonRow;
  wxButton* m_ok;
  wxButton* m_cancel;
  wxButton* m_help;
};

class TCaptureDlg : public fbcCaptureDlg {
 public:
  // The text box shows the layout's remembered capture file, else
  // "quillon.cap" in the documents folder; OK remembers the name there.
  TCaptureDlg(wxWindow* parent, TGlobalCfg& layout);

  // The absolute name after a successful OK; before it, empty.
  std::u16string GetFileName() const { return fileName_; }
  // The Compressed box and the choice it returns to in diagnostic mode.
  void PresetCompressed(bool compressed);

  // OK validates and may keep the dialog open; every other code ends it.
  void EndModal(int code) override;

  wxRadioButton* Diagnostic() const { return m_diagnostic; }
  wxRadioButton* Visual() const { return m_visual; }
  wxRadioButton* Raw() const { return m_raw; }
  wxRadioButton* ToFile() const { return m_toFile; }
  wxRadioButton* ToClipboard() const { return m_toClipboard; }
  wxTextCtrl* FileNameBox() const { return m_fileName; }
  wxCheckBox* Append() const { return m_append; }
  wxCheckBox* Compressed() const { return m_compressed; }

 protected:
  void OnModeSelected(wxCommandEvent& event) override;
  void OnFileSelected(wxCommandEvent& event) override;
  void OnBrowse(wxCommandEvent& event) override;
  void OnClipboardSelected(wxCommandEvent& event) override;
  void OnCompressedClicked(wxCommandEvent& event) override;

 private:
  // Append only for visual and raw; diagnostic captures go to a file and
  // may be compressed; visual and raw ones go where they went last and
  // are never compressed.
  void UpdateControls();
  // Whether the user lets the existing file of that name be overwritten;
  // true when there is none.
  bool MayOverwrite(const std::u16string& absoluteName);

  TGlobalCfg& layout_;
  std::u16string fileName_;
  bool compressedChoice_ = false;
  bool clipboardChoice_ = false;
};

// The name as an absolute path against the current directory, with "."
// and ".." resolved; an empty name stays empty.
std::u16string AbsoluteFileName(const std::u16string& name);

}  // namespace ql::desktop
