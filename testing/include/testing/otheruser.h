// Another local user ("nobody") for tests of names that user controls: a
// sticky, world-writable directory that belongs to that user (as a shared
// temporary directory may), and files and links planted in it by that user
// from a process of its own. Needs root, as the tests run in CI; without it,
// or without the user, Available() is false and the tests skip.
#pragma once

#include <string>

namespace ql::testing {

class OtherUser {
 public:
  OtherUser();
  // Removes the shared directory with everything in it.
  ~OtherUser();
  OtherUser(const OtherUser&) = delete;
  OtherUser& operator=(const OtherUser&) = delete;

  bool Available() const { return !directory_.empty(); }
  // The shared directory, without a trailing "/".
  const std::string& Directory() const { return directory_; }
  // Directory() + "/" + name.
  std::string Path(const std::string& name) const;
  // The other user makes `name` in the shared directory a symbolic link to
  // `target`; true when it did.
  bool PlantLink(const std::string& name, const std::string& target) const;
  // The other user creates the file `name` in the shared directory, readable
  // and writable by anyone, with the content; true when it did.
  bool PlantFile(const std::string& name, const std::string& content) const;

 private:
  std::string directory_;
};

}  // namespace ql::testing
