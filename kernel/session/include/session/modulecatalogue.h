// The installed modules of one kind, as the global INI file lists them in
// its section "CommsList", "EmulList" or "FileXferList": each key a module
// name without extension, its value the module's description. Only modules
// whose library lies in the modules directory are listed.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ql {

class ModuleCatalogue {
 public:
  using Entry = std::pair<std::u16string, std::u16string>;  // name, description

  explicit ModuleCatalogue(std::u16string section) : section_(std::move(section)) {}

  const std::u16string& Section() const { return section_; }
  // Takes the directory, with a separator added when it ends without one.
  void SetDirectory(std::u16string_view directory);
  const std::u16string& Directory() const { return directory_; }
  // Rebuilds the entries from the section of the INI file, in the order of
  // its keys; keys with an empty value or without a library are left out.
  void Load(const std::u16string& iniFile);
  // The library of the module (".dll" added to a name without extension)
  // is in the modules directory.
  bool ModuleFileExists(std::u16string_view name) const;
  // The description of the first entry of that module (case ignored, with
  // or without ".dll" on either name); empty when there is none.
  std::u16string GetDescription(std::u16string_view name) const;
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::u16string section_;
  std::u16string directory_;
  std::vector<Entry> entries_;
};

}  // namespace ql
