// The main frame's association list: configuration names with the value a
// host associated with each (a printer session's device, for example), and
// whether a session of the configuration has been opened for the entry.
#pragma once

#include <string>
#include <vector>

namespace ql::desktop {

struct TAssociation {
  std::u16string configuration;
  std::u16string value;
  bool opened = false;
};

class TAssociationList {
 public:
  // The first entry of the configuration (exact, case-sensitive) takes the
  // value; without one an entry is appended, not yet opened.
  void Associate(const std::u16string& configuration, const std::u16string& value);
  const std::vector<TAssociation>& Entries() const { return entries_; }
  std::vector<TAssociation>& Entries() { return entries_; }

 private:
  std::vector<TAssociation> entries_;
};

}  // namespace ql::desktop
