#include "session/captureblanking.h"

#include <algorithm>
#include <array>

#include "platform/profile.h"
#include "text/utf16.h"

namespace ql::capture {

namespace {

// As the profile reader trims names: blanks and the controls 9 to 13.
std::u16string_view Trimmed(std::u16string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && ql::IsSpace(text[begin])) ++begin;
  while (end > begin && ql::IsSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

// The file is read as the session reads its settings: single bytes, or
// UTF-8 or UTF-16 after a byte-order mark, its lines ended by LF with a CR
// before it dropped, names trimmed of blanks and controls; what is kept is
// written back in the file's own form.
std::string BlankSettings(std::string_view bytes, const std::vector<std::string>& names) {
  ql::ProfileEncoding encoding;
  std::u16string text;
  if (!ql::DecodeProfileText(bytes, encoding, text)) return {};
  std::vector<std::u16string> secrets;
  for (const std::string& name : names) secrets.push_back(ql::Latin1ToUtf16(name));
  std::u16string out;
  out.reserve(text.size());
  const std::u16string_view all(text);
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find(u'\n', start);
    end = end == std::u16string_view::npos ? all.size() : end + 1;
    const std::u16string_view line = all.substr(start, end - start);
    // The line's end: LF, CR LF or nothing.
    size_t body = line.size();
    if (body > 0 && line[body - 1] == u'\n') --body;
    if (body > 0 && line[body - 1] == u'\r') --body;
    const size_t equals = line.substr(0, body).find(u'=');
    const bool secret = equals != std::u16string_view::npos &&
                        std::any_of(secrets.begin(), secrets.end(), [&](const std::u16string& name) {
                          return ql::EqualsNoCase(Trimmed(line.substr(0, equals)), name);
                        });
    if (secret) {
      out.append(line.substr(0, equals + 1));
      out.append(line.substr(body));
    } else {
      out.append(line);
    }
    start = end;
  }
  return ql::EncodeProfileText(out, encoding);
}

std::vector<uint8_t> BlankTyping(const uint8_t* bytes, size_t length) {
  std::vector<uint8_t> blanked(bytes, bytes + length);
  for (uint8_t& byte : blanked)
    if (byte != '\r' && byte != '\n') byte = static_cast<uint8_t>(kBlankedCharacter);
  return blanked;
}

char16_t BlankTyping(char16_t character) {
  return character == u'\r' || character == u'\n' ? character : kBlankedCharacter;
}

bool IsPasswordPrompt(std::u16string_view textBeforeCursor) {
  static constexpr std::array<std::u16string_view, 3> kSecrets = {u"password", u"passphrase", u"passcode"};
  const size_t last = textBeforeCursor.find_last_not_of(u" \t");
  if (last == std::u16string_view::npos) return false;
  if (textBeforeCursor[last] != u':' && textBeforeCursor[last] != u'>') return false;
  const std::u16string lower = ql::ToLowerCopy(textBeforeCursor.substr(0, last));
  return std::any_of(kSecrets.begin(), kSecrets.end(),
                     [&](std::u16string_view secret) { return lower.find(secret) != std::u16string::npos; });
}

}  // namespace ql::capture
