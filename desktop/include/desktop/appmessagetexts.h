// What the texts of a session's application messages say: the file names
// of a transfer request (code 16 or 17) and a toolbar's name and show flag
// (code 48). Texts come from the kernel's clients and are taken apart
// here, whatever they hold, without being interpreted further.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ql::desktop {

struct TransferNames {
  std::u16string localFile;
  // U+0001 and the second name (empty when there is none).
  std::u16string remoteFile;
};

// The local name is the text up to the first U+0001, U+0001 characters
// before it skipped; the remote name U+0001 followed by the text after it
// up to the next line feed, line feeds before it skipped. Nothing when the
// text has no local name.
std::optional<TransferNames> SplitTransferNames(std::u16string_view text);

struct ToolbarRequest {
  std::u16string name;
  // The flag is exactly "1".
  bool show = false;
};

// The pieces between U+0002 characters (empty pieces count): the name,
// the show flag, and a third piece that is not used.
ToolbarRequest SplitToolbarRequest(std::u16string_view text);

}  // namespace ql::desktop
