#include "ftwindow/logtext.h"

namespace ql::xfer {
namespace {

bool StartsWith(std::u16string_view text, std::u16string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view upperPrefix) {
  if (text.size() < upperPrefix.size()) return false;
  for (std::size_t i = 0; i < upperPrefix.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != upperPrefix[i]) return false;
  }
  return true;
}

}  // namespace

LogColour LogColourFor(std::u16string_view piece) {
  if (StartsWith(piece, u">>>> ")) return {0, 0, 255};
  if (StartsWith(piece, u"<<<< 5")) return {255, 0, 0};
  if (StartsWith(piece, u"<<<< ")) return {0, 180, 0};
  return {0, 0, 0};
}

std::u16string CommandEcho(std::u16string_view line) {
  // Leading blanks do not hide the command from the session, so they must
  // not hide it from the mask either.
  const std::size_t start = line.find_first_not_of(u' ');
  if (start == std::u16string_view::npos) return std::u16string(line);
  const std::u16string_view command = line.substr(start);
  if (!StartsWithIgnoringCase(command, u"PASS ") && !StartsWithIgnoringCase(command, u"ACCT ")) return std::u16string(line);
  const std::size_t keep = start + 5;
  if (line.size() == keep) return std::u16string(line);
  return std::u16string(line.substr(0, keep)) + u"****";
}

}  // namespace ql::xfer
