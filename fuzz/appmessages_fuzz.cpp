// The texts and records of a session's application messages on arbitrary
// input: the first byte picks the code (16 or 17 a transfer, 48 a toolbar,
// 53 an association), the rest is read as UTF-16 text up to its first NUL
// (for 53 split at the first U+0001 into the configuration name and its
// value). The names come
// back as pieces of the text, the remote name always starts with U+0001,
// the toolbar's name is the text before the first U+0002, and the
// association list keeps one entry per configuration name.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "api/kernelmessages.h"
#include "desktop/appmessagetexts.h"
#include "desktop/associations.h"
#include "fuzzfail.h"

namespace ql::fuzz {
namespace {

constexpr uint8_t kCodes[] = {16, 17, 48, 53};

std::u16string WideText(const uint8_t* data, size_t size) {
  std::u16string text(size / 2, u'\0');
  if (!text.empty()) std::memcpy(text.data(), data, text.size() * 2);
  // The kernel hands over a zero-terminated text: it ends at the first NUL.
  return text.substr(0, text.find(u'\0'));
}

void Transfer(std::u16string_view text) {
  const std::optional<desktop::TransferNames> names = desktop::SplitTransferNames(text);
  if (!names) {
    if (text.find_first_not_of(u'\x0001') != std::u16string_view::npos) Fail("a local name was missed");
    return;
  }
  if (names->localFile.empty() || names->localFile.find(u'\x0001') != std::u16string::npos)
    Fail("the local name is empty or holds the separator");
  if (text.find(names->localFile) == std::u16string_view::npos) Fail("the local name is no piece of the text");
  if (names->remoteFile.empty() || names->remoteFile[0] != u'\x0001') Fail("the remote name lacks its U+0001");
  const std::u16string remote = names->remoteFile.substr(1);
  if (remote.find(u'\n') != std::u16string::npos) Fail("the remote name holds a line feed");
  if (!remote.empty() && text.find(remote) == std::u16string_view::npos) Fail("the remote name is no piece");
}

void Toolbar(std::u16string_view text) {
  const desktop::ToolbarRequest request = desktop::SplitToolbarRequest(text);
  if (request.name != text.substr(0, text.find(kAppMsgTextSeparator))) Fail("the name is not the first piece");
  if (request.show && text.find(std::u16string_view(u"\x0002" u"1")) == std::u16string_view::npos)
    Fail("shown without a flag of 1");
}

void Associate(std::u16string_view text) {
  const size_t split = text.find(u'\x0001');
  const std::u16string name(text.substr(0, split));
  const std::u16string value(split == std::u16string_view::npos ? std::u16string_view() : text.substr(split + 1));
  desktop::TAssociationList list;
  list.Associate(name, u"first");
  list.Associate(u"other", value);
  list.Associate(name, value);
  const auto& entries = list.Entries();
  const size_t expected = name == u"other" ? 1 : 2;
  if (entries.size() != expected) Fail("one entry per configuration name is not kept");
  if (entries[0].configuration != name || entries[0].value != value) Fail("the second value did not replace the first");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t code = kCodes[data[0] % std::size(kCodes)];
  const std::u16string text = WideText(data + 1, size - 1);
  if (code == 16 || code == 17) Transfer(text);
  if (code == 48) Toolbar(text);
  if (code == 53) Associate(text);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
