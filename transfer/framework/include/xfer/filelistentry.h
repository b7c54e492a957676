// One row of a file list of the transfer window: a folder or a file with
// the texts its columns show.
#pragma once

#include <string>

namespace ql::xfer {

struct FileListEntry {
  enum Kind { kFolder = 0, kFile = 1 };
  Kind kind = kFile;
  std::u16string name;
  std::u16string size;
  std::u16string date;
  std::u16string permissions;

  bool operator==(const FileListEntry&) const = default;
};

}  // namespace ql::xfer
