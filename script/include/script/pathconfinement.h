// The paths a script may use while it runs under the rules of text from the
// host: those inside one folder (the user's documents), with no hidden file
// or folder below it (a name beginning with a dot) and no link on the way
// that leads out of it. Another local user cannot have links there: the
// folder is the user's own.
#pragma once

#include <string>

namespace ql::script {

class PathConfinement {
 public:
  // folder: an absolute path; empty permits nothing.
  explicit PathConfinement(std::string folder);

  const std::string& Folder() const { return folder_; }
  // path: absolute and lexically normal.
  bool Permits(const std::string& path) const;

 private:
  std::string folder_;
};

}  // namespace ql::script
