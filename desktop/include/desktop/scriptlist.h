// The desktop's list of scripts: the public list (while public scripts are
// enabled) followed by the private list, each kept in a file "scripts.ini"
// in its own folder. The list is changed in memory and reaches the files
// only through Save; every Load reads them anew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class wxWindow;

namespace ql::desktop {

struct TScriptItem {
  std::u16string Description;
  // As stored: relative to the folder of the entry's own list, or absolute.
  std::u16string FileName;
  bool ShowInMenu = false;
  // Which list the entry belongs to; not stored, it follows from the file.
  bool Public = false;

  bool operator==(const TScriptItem&) const = default;
};

class TScriptList {
 public:
  // The list file of each folder.
  static constexpr char16_t kListFileName[] = u"scripts.ini";

  // Empties the list and reads both files again, creating a missing
  // private one (a missing public one, the installation's, is an empty
  // list); problems are left in the error texts and the writable flags.
  void Load();
  // Writes the public list (when enabled and writable), then the private
  // list (when writable). A file that cannot be opened for writing is
  // reported in an error box owned by the parent; the other list is still
  // written.
  void Save(wxWindow* parent);
  // The same, with the report of a file that cannot be written left to the
  // caller.
  void Save(const std::function<void(const std::u16string& path)>& reportUnwritable);

  // Inserts a copy at the end of its block; its index.
  size_t Add(const TScriptItem& item);
  // Removes the entry; the index to select next (-1 when the list is
  // empty). An index outside the list is returned unchanged.
  int64_t Remove(int64_t index);

  // A stored file name as a full path, against the folder of the public or
  // the private list; an absolute name is returned unchanged.
  std::u16string GetFullPath(const std::u16string& fileName, bool isPublic) const;
  // The form in which a chosen path is stored: relative when it lies in
  // the list's folder or below it, else the path unchanged.
  std::u16string MakeRelativePath(const std::u16string& path, bool isPublic) const;

  size_t GetCount() const { return items_.size(); }
  // An index outside the list is the caller's error.
  TScriptItem& Item(size_t index) { return items_.at(index); }
  const TScriptItem& Item(size_t index) const { return items_.at(index); }
  const std::vector<TScriptItem>& Items() const { return items_; }

  bool PrivateWritable() const { return privateWritable_; }
  bool PublicWritable() const { return publicWritable_; }
  const std::u16string& PrivateErrorText() const { return privateError_; }
  const std::u16string& PublicErrorText() const { return publicError_; }

  // The settings ScriptsPublicDir, ScriptsPrivateDir and UsePublicScripts.
  const std::u16string& PublicFolder() const { return publicFolder_; }
  const std::u16string& PrivateFolder() const { return privateFolder_; }
  bool UsePublicScripts() const { return usePublicScripts_; }
  void SetPublicFolder(const std::u16string& folder) { publicFolder_ = folder; }
  void SetPrivateFolder(const std::u16string& folder) { privateFolder_ = folder; }
  void SetUsePublicScripts(bool use) { usePublicScripts_ = use; }

  // The list file of the public or the private folder.
  std::u16string ListFile(bool isPublic) const;

  // Succeeds when the file exists, or when it could be created empty in
  // its folder, which may be created itself (one level, not its parents).
  static bool EnsureFile(const std::u16string& path);
  // Appends the entries of a list file; a file that cannot be read adds
  // none.
  void ReadList(const std::u16string& path, bool isPublic);
  // Writes the entries of one block into the file, replacing it; false
  // when it cannot be opened for writing.
  bool WriteList(const std::u16string& path, bool isPublic) const;

 private:
  std::vector<TScriptItem> items_;
  bool privateWritable_ = true;
  bool publicWritable_ = true;
  std::u16string privateError_;
  std::u16string publicError_;
  std::u16string publicFolder_;
  std::u16string privateFolder_;
  bool usePublicScripts_ = true;
};

// Whether a script belongs to the VBA engine: its extension is "bas", in
// any letter case.
bool IsVbaScript(const std::u16string& fileName);

}  // namespace ql::desktop
