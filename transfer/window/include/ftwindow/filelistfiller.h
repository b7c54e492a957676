// Filling the transfer window's local and remote file lists: the entries of
// a side are collected, sorted (folders first, letter case ignored) and
// written one row per entry, so that row i always shows entry i.
#pragma once

#include <wx/dir.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/string.h>

#include <vector>

#include "xfer/filelistentry.h"

namespace ql::xfer {

// The indexes of the four row images in the lists' shared image list.
struct FileListImages {
  int dot = -1;     // an open folder, for "."
  int folder = -1;  // a closed folder
  int up = -1;      // a folder with an upward arrow, for ".."
  int file = -1;    // a document page
};

// Adds the four 16 x 16 row images to the list, in the order dot, folder,
// up, file, and answers their indexes.
FileListImages AddFileListImages(wxImageList& images);

// The image of an entry's row.
int RowImage(const FileListImages& images, const FileListEntry& entry);

// Sorts ascending by "D " or "F " and the name, all lower-cased, compared
// code unit by code unit; entries of equal keys keep their order.
void SortFileListEntries(std::vector<FileListEntry>& entries);

// Sets the image list on the control and inserts the columns: the image,
// "Name", "Size", "Date" and "Perms.", with the header texts given.
struct FileListHeaders {
  wxString name = "Name";
  wxString size = "Size";
  wxString date = "Date";
  wxString perms = "Perms.";
};
void SetupListColumns(wxListCtrl& list, wxImageList& images, const FileListHeaders& headers);

class FileListFiller {
 public:
  // Empties the entry list; with addParent a ".." folder entry comes first.
  // The control keeps its rows until Fill.
  FileListFiller(const FileListImages& images, wxListCtrl& list, std::vector<FileListEntry>& entries, bool addParent);

  void AddEntry(FileListEntry::Kind kind, std::u16string name, std::u16string size, std::u16string date,
                std::u16string perms);
  // Replaces every row of the control by the sorted entries.
  void Fill();

 private:
  const FileListImages& images_;
  wxListCtrl& list_;
  std::vector<FileListEntry>& entries_;
};

// The size column of a local file: "Not available" for none, "N B" below
// 1 KB, else one decimal place of KB, MB, GB or TB.
wxString LocalSizeText(wxULongLong size);

// Walks one local folder (no descent, no hidden entries) into a filler that
// starts with "..".
class ListRepopulator : public wxDirTraverser {
 public:
  ListRepopulator(const FileListImages& images, wxListCtrl& list, std::vector<FileListEntry>& entries);

  wxDirTraverseResult OnFile(const wxString& path) override;
  wxDirTraverseResult OnDir(const wxString& path) override;
  virtual void Finish();

 private:
  FileListFiller filler_;
};

// Lists the open folder into the control and its entry list.
void RefillLocalList(wxDir& folder, const FileListImages& images, wxListCtrl& list, std::vector<FileListEntry>& entries);
// Lists the folder when it opens; a folder that does not open (gone, no
// access) leaves the list and its entries as they were and answers false.
bool RelistLocalFolder(const wxString& path, const FileListImages& images, wxListCtrl& list,
                       std::vector<FileListEntry>& entries);

// Conversions between the entries' UTF-16 texts and wx's strings.
wxString ToWxText(std::u16string_view text);
std::u16string FromWxText(const wxString& text);

}  // namespace ql::xfer
