/*
 * Manages the list of scripts: it shows them with pictures for public, private and in-menu entries
 * and lets the user create, edit, remove, verify and run them. Row n of the list control is item n
 * of the TScriptList, and the handlers rely on this to get from the selection to the item.
 * OnInitDialog adds the columns before it fills the rows. OnRun does not run the script itself: it
 * stores the path and caption and ends the dialog with kScriptsRun. VBA scripts are edited through
 * the active session's kernel, which also ends the dialog; others open in the configured editor.
 */
#include "desktop/dialogs/scriptsdialog.h"

#include <wx/bitmap.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string_view>

#include "api/kernelmessages.h"
#include "desktop/app.h"
#include "desktop/dialogs/dialoglayout.h"
#include "desktop/dialogs/editscriptitem.h"
#include "desktop/dialogs/scriptpictures.h"
#include "desktop/mainframe.h"
#include "desktop/quillonctrl.h"
#include "desktop/scriptengines.h"
#include "desktop/scripteditor.h"
#include "desktop/sessionpanel.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"
#include "framework/paths.h"
#include "platform/files.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

// The row pictures, by index in the image list.
constexpr int kPublicImage = 0;
constexpr int kPrivateImage = 1;
constexpr int kMenuImage = 2;

// Shows a message with a single OK button, so there is no answer for the caller to look at.
void Warn(const std::u16string& text, long icon, wxWindow* owner) {
  wxQuillonMessageBox(text, kAppName, wxOK | icon, owner);
}

// Creates the script file with the template; false when it cannot be
// opened.
bool CreateScriptFile(const std::u16string& path) {
  // O_APPEND without O_TRUNC keeps the text of a file that appeared after OnNew looked for it; the
  // template then goes after that text. Mode 0600 lets the owner alone read and write a newly
  // created file.
  const int fd = OpenWritableFile(FileSystemPath(path.c_str()), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::string_view text(kNewScriptTemplate);
  // A short write counts as a failure, since the file would hold part of the template.
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // close stands first in the condition, so the descriptor is released even when the write failed.
  // An error that shows up on closing also makes the result false.
  return close(fd) == 0 && written;
}

}  // namespace

TScriptSettings TScriptSettings::OfApp() {
  TApp* app = TApp::Instance();
  if (!app) return {};
  // The values are matched by position, so they must stay in the order of the fields: editor,
  // engine, engine directory.
  return TScriptSettings{app->GetScriptEditor(), app->ScriptEngine, app->ProgramDir};
}

// ---- the layout -----------------------------------------------------------------

fbcScriptsDlg::fbcScriptsDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size, long style)
    : TBaseDialog(parent, id, title, size, style) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // Single selection means one GetNextItem call finds the selected row. Headers that take no
  // clicks fit a list whose row order must stay that of the TScriptList.
  m_list = new wxListCtrl(this, kScriptListId, wxDefaultPosition, wxSize(-1, 180),
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER, wxDefaultValidator, "listCtrl");
  m_list->SetMinSize(wxSize(80, 40));
  top->Add(m_list, 1, wxEXPAND | wxALL, kDialogBorder);
  auto* editRow = new wxBoxSizer(wxHORIZONTAL);
  // Makes a button, adds it to the given row and returns it for the member. The flags name the
  // sides that get the border, so neighbours have one gap between them, not two.
  const auto button = [&](wxBoxSizer* row, wxWindowID buttonId, const char* label, int flags) {
    auto* control = new wxButton(this, buttonId, label);
    row->Add(control, 0, flags, kDialogBorder);
    return control;
  };
  m_new = button(editRow, kScriptNewId, "&New...", wxLEFT);
  m_editScript = button(editRow, kScriptEditScriptId, "&Edit script...", wxLEFT);
  m_editItem = button(editRow, kScriptEditItemId, "Ed&it item...", wxLEFT);
  m_delete = button(editRow, kScriptDeleteId, "&Delete", wxLEFT);
  top->Add(editRow, 0, wxEXPAND, 0);
  m_line = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
  top->Add(m_line, 0, wxEXPAND | wxALL, kDialogBorder);
  auto* runRow = new wxBoxSizer(wxHORIZONTAL);
  m_run = button(runRow, kScriptRunId, "&Run", wxLEFT | wxBOTTOM);
  m_verify = button(runRow, kScriptVerifyId, "&Verify", wxLEFT | wxBOTTOM);
  m_close = button(runRow, kScriptCloseId, "&Close", wxLEFT | wxBOTTOM);
  m_help = button(runRow, wxID_HELP, "&Help", wxLEFT | wxRIGHT | wxBOTTOM);
  top->Add(runRow, 0, wxEXPAND, 0);

  Bind(wxEVT_INIT_DIALOG, &fbcScriptsDlg::InitDialogEvent, this);
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &fbcScriptsDlg::ItemActivatedEvent, this, kScriptListId);
  Bind(wxEVT_LIST_ITEM_SELECTED, &fbcScriptsDlg::ItemSelectedEvent, this, kScriptListId);
  Bind(wxEVT_BUTTON, &fbcScriptsDlg::NewEvent, this, kScriptNewId);
  Bind(wxEVT_BUTTON, &fbcScriptsDlg::EditScriptEvent, this, kScriptEditScriptId);
  Bind(wxEVT_BUTTON, &fbcScriptsDlg::EditItemEvent, this, kScriptEditItemId);
  Bind(wxEVT_BUTTON, &fbcScriptsDlg::DeleteEvent, this, kScriptDeleteId);
  Bind(wxEVT_BUTTON, &fbcScriptsDlg::RunEvent, this, kScriptRunId);
  Bind(wxEVT_BUTTON, &fbcScriptsDlg::VerifyEvent, this, kScriptVerifyId);
  Bind(wxEVT_BUTTON, &fbcScriptsDlg::CloseEvent, this, kScriptCloseId);
  // The dialog has no Cancel button: Escape is Close.
  SetEscapeId(kScriptCloseId);
  FinishDialogLayout(this, top);
}

// ---- the behaviour --------------------------------------------------------------

TScriptsDlg::TScriptsDlg(wxWindow* parent, TScriptList& list, const TScriptSettings& settings)
    : fbcScriptsDlg(parent), list_(&list), images_(new wxImageList(16, 16, true, 3)), settings_(settings) {
  // AssignImageList hands the image list over to the control, which deletes it. images_ stays
  // usable for adding pictures while the control lives, but must not be deleted here.
  m_list->AssignImageList(images_, wxIMAGE_LIST_SMALL);
  m_settingsName = m_helpTopic = u"ScriptsDlg";
  SetTitle(ToWx(Translate("forms_h_746", "Scripts")));
  m_new->SetLabel(ToWx(Translate("scriptsdlg_cpp_22", "&New...")));
  m_editScript->SetLabel(ToWx(Translate("scriptsdlg_cpp_23", "&Edit script...")));
  m_editItem->SetLabel(ToWx(Translate("scriptsdlg_cpp_24", "Ed&it item...")));
  m_delete->SetLabel(ToWx(Translate("scriptsdlg_cpp_25", "&Delete")));
  m_run->SetLabel(ToWx(Translate("scriptsdlg_cpp_26", "&Run")));
  m_verify->SetLabel(ToWx(Translate("scriptsdlg_cpp_27", "&Verify")));
  m_close->SetLabel(ToWx(Translate("scriptsdlg_cpp_28", "&Close")));
  m_help->SetLabel(ToWx(Translate("dialogs_cpp_248", "&Help")));
}

// Pictures and columns are added only while there are none, so a second init event refills the
// rows without doubling the columns.
void TScriptsDlg::OnInitDialog(wxInitDialogEvent& event) {
  if (images_->GetImageCount() == 0) {
    // The order of these three calls fixes the indexes: public is 0, private 1 and menu 2, as the
    // constants at the top expect.
    images_->Add(wxBitmap(kScriptPublicPicture));
    images_->Add(wxBitmap(kScriptPrivatePicture));
    images_->Add(wxBitmap(kScriptMenuPicture));
  }
  if (m_list->GetColumnCount() == 0) {
    m_list->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 20);
    m_list->InsertColumn(1, wxString(), wxLIST_FORMAT_LEFT, 20);
    m_list->InsertColumn(2, ToWx(Translate("scriptsdlg_cpp_51", "Description")), wxLIST_FORMAT_LEFT, 240);
    m_list->InsertColumn(3, ToWx(Translate("scriptsdlg_cpp_57", "File name")), wxLIST_FORMAT_LEFT, 180);
  }
  FillList();
  // Lets the event go on to the default handling of the dialog's initialisation.
  event.Skip();
}

// Rebuilds the rows from the TScriptList. DeleteAllItems loses the selection, so its row number is
// read before and selected again at the end, if that row still exists.
void TScriptsDlg::FillList() {
  const long selected = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  m_list->DeleteAllItems();
  for (size_t index = 0; index < list_->GetCount(); ++index) {
    const TScriptItem& item = list_->Item(index);
    const long row = m_list->InsertItem(static_cast<long>(index), wxString(),
                                        item.Public ? kPublicImage : kPrivateImage);
    // Column 1 shows a picture or nothing: -1 stands for no picture.
    m_list->SetItem(row, 1, wxString(), item.ShowInMenu ? kMenuImage : -1);
    m_list->SetItem(row, 2, ToWx(item.Description));
    m_list->SetItem(row, 3, ToWx(item.FileName));
  }
  if (selected >= 0) SelectRow(selected);
}

// A row outside the list is ignored, so callers can pass a remembered row, or the result of
// Remove, without checking it first.
void TScriptsDlg::SelectRow(int64_t row) {
  if (row < 0 || row >= m_list->GetItemCount()) return;
  // The state is passed twice because the last argument is the mask of the bits to change.
  m_list->SetItemState(static_cast<long>(row), wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  m_list->EnsureVisible(static_cast<long>(row));
}

// Returns the selected row, which is also the item's index, or -1. In that case the user has
// already been told, so callers just return.
int64_t TScriptsDlg::GetSelectedItem() {
  const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (row >= 0 && static_cast<size_t>(row) < list_->GetCount()) return row;
  Warn(Translate("scriptsdlg_cpp_93", "No script selected"), wxICON_WARNING, this);
  return -1;
}

// Finds the session through the parent window, so it works only when the dialog's parent is a
// TMainFrame: the cast gives null for another window or no parent. On null the error has already
// been shown and the caller should just leave.
wxQuillonCtrl* TScriptsDlg::GetActiveSessionCtrl() {
  auto* frame = dynamic_cast<TMainFrame*>(GetParent());
  TSessionPanel* panel = frame ? frame->ActivePanel() : nullptr;
  if (panel && panel->Control()) return panel->Control();
  Warn(Translate("scriptsdlg_cpp_140", "Error: cannot access a Quillon session"), wxICON_ERROR, this);
  return nullptr;
}

// Opens one script for editing. The file name decides the way: a script that is not VBA needs a
// configured editor and leaves this dialog open, while a VBA script needs a session and a loadable
// engine. Each missing requirement ends the method early, with the dialog still open.
void TScriptsDlg::EditScript(const TScriptItem& item) {
  const std::u16string path = list_->GetFullPath(item.FileName, item.Public);
  if (!IsVbaScript(item.FileName)) {
    if (settings_.Editor.empty()) {
      Warn(Translate("scriptsdlg_cpp_171", "No script editor has been configured"), wxICON_WARNING, this);
      return;
    }
    // Started without a shell: the path is one argument, whatever it holds.
    ReportEditorStart(OpenInScriptEditor(settings_.Editor, path), path);
    return;
  }
  wxQuillonCtrl* control = GetActiveSessionCtrl();
  if (!control) return;
  // The engine's own environment edits its scripts: without the engine
  // nothing would open.
  if (ReportUnloadableEngine(settings_.EngineDirectory, item.FileName, this)) return;
  if (control->Session != 0 && control->Kernel.CustomMessage) {
    // The GUI kernel takes the two texts narrow and widens them for the engine.
    const std::string narrowPath = ql::Utf16ToLatin1Lossy(path);
    const std::string narrowDescription = ql::Utf16ToLatin1Lossy(item.Description);
    // The request holds bare pointers into the two narrow strings, and its own address goes to the
    // kernel as an integer. The strings are therefore named locals: temporaries would be gone
    // before CustomMessage reads them.
    const ScriptEditorRequest request{narrowPath.c_str(), narrowDescription.c_str()};
    control->Kernel.CustomMessage(control->Session, kKernelMsgOpenScriptEditor, 0,
                                  reinterpret_cast<uint64_t>(&request));
  }
  // A result of its own lets the caller tell this from Close and from Run.
  EndModal(kScriptsEditedInEngine);
}

// Tells the user why the editor did not start. Error 0 means it started and nothing is shown; an
// error with an empty program name means no editor was found; otherwise the message names the
// program and the system's error text.
void TScriptsDlg::ReportEditorStart(const EditorStart& start, const std::u16string& path) {
  if (start.error == 0) return;
  if (start.program.empty()) {
    Warn(FillIn(Translate("scriptsdlg_cpp_editor_none",
                          "No text editor was found to open %s.\n\nSet ScriptEditor in the global settings, or "
                          "$VISUAL, to the editor to use."),
                u"%s", path),
         wxICON_WARNING, this);
    return;
  }
  // Each value has its own placeholder, so a translated text can put the program and the error in
  // either order.
  Warn(FillIn(FillIn(Translate("scriptsdlg_cpp_editor_failed", "The script editor %e could not be started: %s"), u"%e",
                     Utf8ToUtf16(start.program)),
              u"%s", Utf8ToUtf16(std::strerror(start.error))),
       wxICON_WARNING, this);
}

// Sets the buttons by whether the item's part of the list, public or private, can be written.
// Verify also needs a script that is not VBA: a private VBA entry in a writable list has Delete
// and Edit item on but Verify off.
void TScriptsDlg::OnItemSelected(wxListEvent& event) {
  const long row = event.GetIndex();
  if (row < 0 || static_cast<size_t>(row) >= list_->GetCount()) {
    m_delete->Disable();
    m_editItem->Disable();
    return;
  }
  const TScriptItem& item = list_->Item(static_cast<size_t>(row));
  const bool writable = item.Public ? list_->PublicWritable() : list_->PrivateWritable();
  m_delete->Enable(writable);
  m_editItem->Enable(writable);
  m_verify->Enable(writable && !IsVbaScript(item.FileName));
}

// Activating a row, by double click or Enter, edits the script. OnEditScript ignores its event and
// takes the selected row, so an empty event will do.
void TScriptsDlg::OnItemActivated(wxListEvent&) {
  wxCommandEvent unused;
  OnEditScript(unused);
}

// The item goes into the list last: cancelling the editor, refusing the new file or failing to
// create it leaves the list unchanged. A file that already exists is taken as it is, with no
// question and no template written.
void TScriptsDlg::OnNew(wxCommandEvent&) {
  // A new script is one of the engine that this installation runs.
  const std::u16string extension = NewScriptExtension(settings_.Engine, settings_.EngineDirectory);
  TScriptItem item{u"", extension, false, false};
  TEditScriptItem editor(this, &item, TEditScriptItem::kNewEntry, *list_);
  if (editor.ShowModal() != wxID_OK) return;
  // The extension must be settled before GetFullPath, so that the existence check, the created
  // file and the list entry share one name.
  item.FileName = AddDefaultExtension(item.FileName, extension);
  const std::u16string path = list_->GetFullPath(item.FileName, item.Public);
  std::error_code error;
  // The overload with an error code does not throw. If the check itself fails it returns false,
  // and the user is asked as for a missing file.
  if (!std::filesystem::exists(FileSystemPath(path.c_str()), error)) {
    const std::u16string question = FillIn(u"About to create new script file %s. Is this OK?", u"%s", path);
    if (wxQuillonMessageBox(question, u"Creating new script file", wxYES_NO | wxICON_QUESTION, nullptr) != wxYES)
      return;
    if (!CreateScriptFile(path)) return;
  }
  const size_t index = list_->Add(item);
  // The row for the new item exists only after the refill, so selecting it comes second.
  FillList();
  SelectRow(static_cast<int64_t>(index));
  EditScript(list_->Item(index));
}

void TScriptsDlg::OnEditScript(wxCommandEvent&) {
  const int64_t index = GetSelectedItem();
  if (index >= 0) EditScript(list_->Item(static_cast<size_t>(index)));
}

void TScriptsDlg::OnEditItem(wxCommandEvent&) {
  const int64_t index = GetSelectedItem();
  if (index < 0) return;
  // The editor gets a pointer to the item inside the list, not to a copy, so after OK the rows are
  // all that is left to refresh.
  TEditScriptItem editor(this, &list_->Item(static_cast<size_t>(index)), TEditScriptItem::kExistingEntry, *list_);
  if (editor.ShowModal() == wxID_OK) FillList();
}

void TScriptsDlg::OnDelete(wxCommandEvent&) {
  const int64_t index = GetSelectedItem();
  if (index < 0) return;
  const std::u16string question =
      FillIn(Translate("scriptsdlg_cpp_221", "Remove script '%s' from the list?\n(The file will not be deleted)"),
             u"%s", list_->Item(static_cast<size_t>(index)).Description);
  if (wxQuillonMessageBox(question, kAppName, wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  // The row and the item are removed as a pair, without a refill, which keeps row numbers equal to
  // item indexes. The row must go first, because Remove returns the row to select next, counted in
  // the shortened list.
  m_list->DeleteItem(static_cast<long>(index));
  SelectRow(list_->Remove(index));
}

void TScriptsDlg::OnRun(wxCommandEvent&) {
  // The session is checked before the selection, so with neither one the user sees just the
  // session error.
  if (!GetActiveSessionCtrl()) return;
  const int64_t index = GetSelectedItem();
  if (index < 0) return;
  const TScriptItem& item = list_->Item(static_cast<size_t>(index));
  runPath_ = list_->GetFullPath(item.FileName, item.Public);
  runCaption_ = item.Description;
  EndModal(kScriptsRun);
}

void TScriptsDlg::OnVerify(wxCommandEvent&) {
  wxQuillonCtrl* control = GetActiveSessionCtrl();
  if (!control) return;
  const int64_t index = GetSelectedItem();
  if (index < 0) return;
  const TScriptItem& item = list_->Item(static_cast<size_t>(index));
  const std::u16string path = list_->GetFullPath(item.FileName, item.Public);
  // This value stands when the kernel offers no VerifyScriptW. If it does but no session is open,
  // the kernel is not called and the result is kNoSession.
  int32_t result = kKernelFunctionUnbound;
  if (control->Kernel.VerifyScriptW)
    result = control->Session == 0 ? kNoSession
                                   : control->Kernel.VerifyScriptW(control->Session, u"", item.Description.c_str(),
                                                                   path.c_str());
  if (result == 0) Warn(Translate("scriptsdlg_cpp_123", "Script successfully verified"), wxICON_INFORMATION, this);
}

// Escape is tied to the Close button, so both ways of leaving give the caller wxID_CANCEL.
void TScriptsDlg::OnClose(wxCommandEvent&) { EndModal(wxID_CANCEL); }

}  // namespace ql::desktop
