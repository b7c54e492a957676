// The local paths of the transfer window's send and receive commands: a
// typed name under the folder picker's path, a name in the transfer
// folder's alias moved into the transfer folder, and a remote name made
// into a local file name only when it is a plain name.
#pragma once

#include <optional>
#include <string>

namespace ql::xfer {

struct TransferFolders {
  std::u16string picker;       // the folder the picker shows
  std::u16string alias;        // "FileTransferDirAlias"
  std::u16string transferDir;  // "FileTransferDir"
};

// A name typed in the local entry: its folder when it is the alias (letter
// case ignored) means the transfer folder; an absolute name stays; any
// other name lies under the picker's path.
std::u16string LocalPathForTypedName(const TransferFolders& folders, const std::u16string& name);

// The local file a remote name is received into, under the picker's path:
// with `lastComponent` the name's last component is taken (a name the user
// typed or picked); without, the name must itself be a plain name (a row of
// the server's listing). Nothing for an empty name, ".", "..", or a name
// with "/" or "\" where a plain name is needed.
std::optional<std::u16string> LocalPathForRemoteName(const std::u16string& picker, const std::u16string& name,
                                                     bool lastComponent);

// "folder/name", without doubling a separator that ends the folder.
std::u16string JoinPath(const std::u16string& folder, const std::u16string& name);

}  // namespace ql::xfer
