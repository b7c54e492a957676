// The hosts table's loader on arbitrary file contents. The first byte
// chooses the form: even, the rest is a hosts file that the INI file names;
// odd, the rest is the body of the INI section that the comms module's
// section names. Whatever is read, the table must be sorted, every entry
// must have a name and an address of the form's shape, and a lookup of each
// name must give the address of the first entry of that name.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/inicache.h"
#include "fuzzfail.h"
#include "scratchfile.h"
#include "session/hoststable.h"
#include "text/utf16.h"

namespace ql::fuzz {

namespace {

bool HasSpace(std::u16string_view text) {
  for (char16_t c : text)
    if (ql::IsSpace(c)) return true;
  return false;
}

// A hosts file's name is words joined with single blanks.
bool IsJoinedWords(std::u16string_view name) {
  if (name.empty() || name.front() == u' ' || name.back() == u' ') return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == u' ' && name[i + 1] == u' ') return false;
    if (name[i] != u' ' && ql::IsSpace(name[i])) return false;
  }
  return true;
}

void Check(const HostsTable& table, bool hostsFile) {
  const auto& entries = table.Entries();
  std::u16string names;
  for (size_t i = 0; i < entries.size(); ++i) {
    const HostsTable::Entry& entry = entries[i];
    if (i > 0 && entry.name < entries[i - 1].name) Fail("the table is not sorted");
    if (entry.name.empty()) Fail("an entry without a name");
    if (hostsFile && (entry.address.empty() || HasSpace(entry.address) || !IsJoinedWords(entry.name)))
      Fail("a hosts file entry of another shape");
    if (!hostsFile && entry.name.size() > 255) Fail("a section value longer than its buffer");
    size_t first = i;
    while (first > 0 && entries[first - 1].name == entry.name) --first;
    if (table.Lookup(entry.name) != entries[first].address) Fail("a lookup found another address");
    if (i > 0) names += u',';
    names += entry.name;
  }
  if (table.NameList(u',') != names) Fail("the name list differs from the entries");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const ql::fuzz::ScratchFile hosts("hosts");
  static const ql::fuzz::ScratchFile ini("quillon.ini");
  const bool hostsFile = data[0] % 2 == 0;
  std::string text;
  if (hostsFile) {
    hosts.Write(data + 1, size - 1);
    text = "[telnet]\nHostsTable=" + ql::Utf16ToUtf8(hosts.Path()) + "\n";
  } else {
    // The comms module's section comes first, so the input cannot replace
    // it: only the named section's keys come from the input.
    text = "[telnet]\nHostsTable=[Fuzz]\n[Fuzz]\n";
    text.append(reinterpret_cast<const char*>(data + 1), size - 1);
  }
  ini.Write(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  IniCacheReload(ini.Path().c_str());

  HostsTable table;
  table.Load(ini.Path(), u"telnet");
  Check(table, hostsFile);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
