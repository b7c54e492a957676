#include "desktop/appmessagetexts.h"

#include "api/kernelmessages.h"

namespace ql::desktop {
namespace {

// Separates the two file names of a transfer request.
constexpr char16_t kFileNameSeparator = u'\x0001';
constexpr char16_t kLineFeed = u'\n';
constexpr char16_t kShowFlag[] = u"1";

// The next piece of the text from `position` on: separators before it are
// skipped, and `position` moves past the separator that ends it. Empty when
// only separators are left.
std::u16string_view NextPiece(std::u16string_view text, size_t& position, char16_t separator) {
  while (position < text.size() && text[position] == separator) ++position;
  const size_t start = position;
  while (position < text.size() && text[position] != separator) ++position;
  const std::u16string_view piece = text.substr(start, position - start);
  if (position < text.size()) ++position;
  return piece;
}

}  // namespace

std::optional<TransferNames> SplitTransferNames(std::u16string_view text) {
  size_t position = 0;
  const std::u16string_view local = NextPiece(text, position, kFileNameSeparator);
  if (local.empty()) return std::nullopt;
  TransferNames names;
  names.localFile = std::u16string(local);
  names.remoteFile = std::u16string(1, kFileNameSeparator) + std::u16string(NextPiece(text, position, kLineFeed));
  return names;
}

ToolbarRequest SplitToolbarRequest(std::u16string_view text) {
  ToolbarRequest request;
  const size_t nameEnd = text.find(kAppMsgTextSeparator);
  request.name = std::u16string(text.substr(0, nameEnd));
  if (nameEnd == std::u16string_view::npos) return request;
  const std::u16string_view rest = text.substr(nameEnd + 1);
  request.show = rest.substr(0, rest.find(kAppMsgTextSeparator)) == kShowFlag;
  return request;
}

}  // namespace ql::desktop
