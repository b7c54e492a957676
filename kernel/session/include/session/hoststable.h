// The session's table of known hosts: pairs of a name shown to the user and
// the address the comms module connects to. It belongs to the comms module:
// at every change of module it is read again from the global INI file,
// whose section named after the module's id says where the hosts come from
// (key "HostsTable"):
//   missing or empty   the keys of section [Hosts] of the same file
//   "[" section "]"    the keys of that section of the same file
//   "$" variable       the file "hosts" in the first directory of the
//                      environment variable's list that holds one
//   anything else      the hosts file of that name
// In a section every key with a value gives the entry named by the value,
// at the key's address. A hosts file gives an entry for each line of an
// address and at least one name, the names joined with single blanks; a
// line starting with "#" is a comment. The table is kept sorted by name in
// the order of the names' UTF-16 units.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class HostsTable {
 public:
  struct Entry {
    std::u16string name;
    std::u16string address;
    bool operator==(const Entry&) const = default;
  };

  // Empties the table and reads it from the source that the section of the
  // INI file names. Missing files, sections and variables leave it empty.
  void Load(const std::u16string& iniFile, const std::u16string& section);
  // The address of the first entry of exactly that name.
  std::optional<std::u16string> Lookup(std::u16string_view name) const;
  // The names in table order, joined with the separator.
  std::u16string NameList(char16_t separator) const;
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  void ReadSection(const std::u16string& iniFile, const std::u16string& section);
  // False when the file cannot be opened.
  bool ReadHostsFile(const std::u16string& path);
  void ReadFromVariable(std::u16string_view reference);
  // The entry of one line of a hosts file, when it gives one.
  void AddHostsLine(std::u16string_view line);

  std::vector<Entry> entries_;
};
