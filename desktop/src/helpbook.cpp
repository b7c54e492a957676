#include "desktop/helpbook.h"

#include <wx/filesys.h>
#include <wx/fs_arc.h>

#include "framework/fileio.h"
#include "framework/paths.h"
#include "platform/files.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

// wx reads a zipped book through the file system's archive handler.
void AddArchiveHandler() {
  static const bool added = [] {
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    return true;
  }();
  (void)added;
}

}  // namespace

std::u16string HelpBookPath(std::u16string_view helpFile) {
  const std::u16string name = ExtractFileName(ToBackslashes(helpFile));
  const size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos && EqualsNoCase(std::u16string_view(name).substr(dot), u".chm"))
    return ChangeFileExt(helpFile, u"htb");
  return std::u16string(helpFile);
}

bool HelpBookExists(std::u16string_view helpFile) {
  const std::u16string book = HelpBookPath(helpFile);
  return !book.empty() && FileExistsW(book.c_str());
}

bool LoadHelpBook(wxHtmlHelpController& controller, std::u16string_view helpFile) {
  if (!HelpBookExists(helpFile)) return false;
  AddArchiveHandler();
  return controller.AddBook(wxFileName(wxString::FromUTF8(FileSystemPath(HelpBookPath(helpFile).c_str()))));
}

}  // namespace ql::desktop
