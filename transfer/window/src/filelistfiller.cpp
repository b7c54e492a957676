#include "ftwindow/filelistfiller.h"

#include <wx/bitmap.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>

#include "filelistimages.h"
#include "text/utf16.h"

namespace ql::xfer {
namespace {

enum Column { kImageColumn = 0, kNameColumn, kSizeColumn, kDateColumn, kPermsColumn };

// Folded without the C library's locale, so that the order does not
// depend on the environment the module runs in.
std::u16string SortKey(const FileListEntry& entry) {
  return ql::ToLowerCopy((entry.kind == FileListEntry::kFolder ? u"D " : u"F ") + entry.name);
}

}  // namespace

wxString ToWxText(std::u16string_view text) { return wxString::FromUTF8(ql::Utf16ToUtf8(text)); }

std::u16string FromWxText(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return ql::Utf8ToUtf16(std::string_view(utf8.data(), utf8.length()));
}

FileListImages AddFileListImages(wxImageList& images) {
  FileListImages indexes;
  indexes.dot = images.Add(wxBitmap(kDotFolderXpm));
  indexes.folder = images.Add(wxBitmap(kFolderXpm));
  indexes.up = images.Add(wxBitmap(kUpFolderXpm));
  indexes.file = images.Add(wxBitmap(kFileXpm));
  return indexes;
}

int RowImage(const FileListImages& images, const FileListEntry& entry) {
  if (entry.kind != FileListEntry::kFolder) return images.file;
  if (entry.name == u".") return images.dot;
  if (entry.name == u"..") return images.up;
  return images.folder;
}

void SortFileListEntries(std::vector<FileListEntry>& entries) {
  std::vector<std::pair<std::u16string, FileListEntry>> keyed;
  keyed.reserve(entries.size());
  for (FileListEntry& entry : entries) keyed.emplace_back(SortKey(entry), std::move(entry));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) entries[i] = std::move(keyed[i].second);
}

void SetupListColumns(wxListCtrl& list, wxImageList& images, const FileListHeaders& headers) {
  list.SetImageList(&images, wxIMAGE_LIST_SMALL);
  list.InsertColumn(kImageColumn, wxString(), wxLIST_FORMAT_LEFT, 20);
  list.InsertColumn(kNameColumn, headers.name, wxLIST_FORMAT_LEFT, 160);
  list.InsertColumn(kSizeColumn, headers.size, wxLIST_FORMAT_LEFT, 60);
  list.InsertColumn(kDateColumn, headers.date, wxLIST_FORMAT_LEFT, 100);
  list.InsertColumn(kPermsColumn, headers.perms, wxLIST_FORMAT_LEFT, 80);
}

FileListFiller::FileListFiller(const FileListImages& images, wxListCtrl& list, std::vector<FileListEntry>& entries,
                               bool addParent)
    : images_(images), list_(list), entries_(entries) {
  entries_.clear();
  if (addParent) entries_.push_back({FileListEntry::kFolder, u"..", u"", u"", u"dr-xr-xr-x"});
}

void FileListFiller::AddEntry(FileListEntry::Kind kind, std::u16string name, std::u16string size, std::u16string date,
                              std::u16string perms) {
  entries_.push_back({kind, std::move(name), std::move(size), std::move(date), std::move(perms)});
}

void FileListFiller::Fill() {
  list_.DeleteAllItems();
  if (entries_.empty()) return;
  SortFileListEntries(entries_);
  long row = 0;
  for (const FileListEntry& entry : entries_) {
    list_.InsertItem(row, wxString(), RowImage(images_, entry));
    list_.SetItem(row, kNameColumn, ToWxText(entry.name));
    list_.SetItem(row, kSizeColumn, ToWxText(entry.size));
    list_.SetItem(row, kDateColumn, ToWxText(entry.date));
    list_.SetItem(row, kPermsColumn, ToWxText(entry.permissions));
    ++row;
  }
}

wxString LocalSizeText(wxULongLong size) {
  return wxFileName::GetHumanReadableSize(size, wxGetTranslation("Not available"), 1, wxSIZE_CONV_TRADITIONAL);
}

ListRepopulator::ListRepopulator(const FileListImages& images, wxListCtrl& list, std::vector<FileListEntry>& entries)
    : filler_(images, list, entries, true) {}

wxDirTraverseResult ListRepopulator::OnFile(const wxString& path) {
  const wxFileName file(path);
  wxString date;
  if (const wxDateTime modified = file.GetModificationTime(); modified.IsValid())
    date = modified.Format("%Y-%m-%d") + " " + modified.Format("%H:%M:%S");
  filler_.AddEntry(FileListEntry::kFile, FromWxText(file.GetFullName()), FromWxText(LocalSizeText(file.GetSize())),
                   FromWxText(date), u"-rw-rw-rw-");
  return wxDIR_CONTINUE;
}

wxDirTraverseResult ListRepopulator::OnDir(const wxString& path) {
  filler_.AddEntry(FileListEntry::kFolder, FromWxText(wxFileName(path).GetFullName()), u"", u"", u"drwxrwxrwx");
  return wxDIR_IGNORE;
}

void ListRepopulator::Finish() { filler_.Fill(); }

void RefillLocalList(wxDir& folder, const FileListImages& images, wxListCtrl& list, std::vector<FileListEntry>& entries) {
  ListRepopulator walker(images, list, entries);
  folder.Traverse(walker, wxString(), wxDIR_FILES | wxDIR_DIRS);
  walker.Finish();
}

bool RelistLocalFolder(const wxString& path, const FileListImages& images, wxListCtrl& list,
                       std::vector<FileListEntry>& entries) {
  if (!wxDir::Exists(path)) return false;
  // A folder without access is no error to show: the list stays.
  wxLogNull quiet;
  wxDir folder(path);
  if (!folder.IsOpened()) return false;
  RefillLocalList(folder, images, list, entries);
  return true;
}

}  // namespace ql::xfer
