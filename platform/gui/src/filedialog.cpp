/*
 * Runs a modal wx file dialog from an OPENFILENAMEW record and writes the answer back into that
 * record. The request's UTF-16 texts pass through UTF-8 into wx strings, and the chosen path goes
 * the reverse way. After OK the path gets its default extension, then the existence checks, then
 * the length check, so the caller's buffer is written only once all of them have passed.
 */
#include "filedialog.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/thread.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <string>

#include "filefilter.h"
#include "platform/errors.h"
#include "text/utf16.h"
#include "wxdialogmanager.h"

namespace ql::gui {
namespace {

wxString ToWx(std::u16string_view text) { return wxString::FromUTF8(Utf16ToUtf8(text)); }

std::u16string FromWx(const wxString& text) { return Utf8ToUtf16(std::string(text.utf8_str())); }

}  // namespace

BOOL ChooseFileToOpen(OPENFILENAMEW& request) {
  if (!wxThread::IsMain()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  wxWindow* owner = ToolkitWindowOf(request.hwndOwner);
  if (owner) owner = wxGetTopLevelParent(owner);
  long style = wxFD_OPEN;
  if (request.Flags & OFN_FILEMUSTEXIST) style |= wxFD_FILE_MUST_EXIST;
  const std::u16string proposed(View(request.lpstrFile).substr(0, request.nMaxFile - 1));
  wxFileDialog dialog(owner, request.lpstrTitle ? ToWx(View(request.lpstrTitle)) : wxString(wxFileSelectorPromptStr),
                      request.lpstrInitialDir ? ToWx(View(request.lpstrInitialDir)) : wxString(), ToWx(proposed),
                      request.lpstrFilter ? ToWx(WildcardOfFilter(request.lpstrFilter)) : wxString("*"), style);
  // The record counts filters from 1 and wx from 0, so 2 selects index 1; 0 leaves the dialog's
  // own choice.
  if (request.nFilterIndex > 0) dialog.SetFilterIndex(static_cast<int>(request.nFilterIndex) - 1);
  if (dialog.ShowModal() != wxID_OK) return FALSE;
  // A dialog answered before GTK's chooser took the name (through wx's
  // modal hook) has it only as its folder and name.
  wxFileName chosen(dialog.GetPath());
  if (!chosen.IsOk()) chosen.Assign(dialog.GetDirectory(), dialog.GetFilename());
  // A name without an extension that already names a file is kept; otherwise "notes" with the
  // default "txt" becomes "notes.txt".
  if (!chosen.HasExt() && request.lpstrDefExt && *request.lpstrDefExt && !wxFileName::FileExists(chosen.GetFullPath()))
    chosen.SetExt(ToWx(View(request.lpstrDefExt)));
  if ((request.Flags & OFN_PATHMUSTEXIST) && !wxFileName::DirExists(chosen.GetPath())) return FALSE;
  if ((request.Flags & OFN_FILEMUSTEXIST) && !wxFileName::FileExists(chosen.GetFullPath())) return FALSE;
  const std::u16string path = FromWx(chosen.GetFullPath());
  // The terminator needs a unit too: a path of 259 units fits an nMaxFile of 260, one of 260 does
  // not.
  if (path.size() + 1 > request.nMaxFile) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::copy(path.begin(), path.end(), request.lpstrFile);
  request.lpstrFile[path.size()] = u'\0';
  if (request.lpstrFilter) request.nFilterIndex = static_cast<DWORD>(dialog.GetFilterIndex()) + 1;
  return TRUE;
}

}  // namespace ql::gui
