// The text of INI files: single bytes, or UTF-8 or UTF-16 after a
// byte-order mark.
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "profilefile.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

bool Refuse(std::string* problem, const char* why) {
  if (problem) *problem = why;
  return false;
}

std::u16string Utf16Units(std::string_view bytes, bool bigEndian) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    text[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  return text;
}

std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  bytes.reserve(2 * text.size());
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

}  // namespace

bool DecodeProfileText(std::string_view bytes, ProfileEncoding& encoding, std::u16string& text,
                       std::string* problem) {
  text.clear();
  encoding = ProfileEncoding::SingleByte;
  if (bytes.starts_with(kUtf8Mark)) {
    encoding = ProfileEncoding::Utf8;
    bytes.remove_prefix(kUtf8Mark.size());
    if (!IsValidUtf8(bytes)) return Refuse(problem, "it is marked as UTF-8 but holds bytes that are not UTF-8");
    text = Utf8ToUtf16(bytes);
    return true;
  }
  const bool littleEndian = bytes.starts_with(kUtf16LittleEndianMark);
  if (littleEndian || bytes.starts_with(kUtf16BigEndianMark)) {
    encoding = littleEndian ? ProfileEncoding::Utf16LittleEndian : ProfileEncoding::Utf16BigEndian;
    bytes.remove_prefix(2);
    if (bytes.size() % 2 != 0) return Refuse(problem, "it is marked as UTF-16 but ends in half a character");
    text = Utf16Units(bytes, !littleEndian);
    return true;
  }
  if ((!bytes.empty() && bytes[0] == 0) || (bytes.size() > 1 && bytes[1] == 0))
    return Refuse(problem, "it looks like UTF-16 text without its byte-order mark");
  text = Latin1ToUtf16(bytes);
  return true;
}

std::string EncodeProfileText(std::u16string_view text, ProfileEncoding encoding) {
  switch (encoding) {
    case ProfileEncoding::Utf8: return std::string(kUtf8Mark) + Utf16ToUtf8(text);
    case ProfileEncoding::Utf16LittleEndian: return std::string(kUtf16LittleEndianMark) + Utf16Bytes(text, false);
    case ProfileEncoding::Utf16BigEndian: return std::string(kUtf16BigEndianMark) + Utf16Bytes(text, true);
    case ProfileEncoding::SingleByte: break;
  }
  return Utf16LowBytes(text);
}

BOOL CheckProfileFile(LPCWSTR fileName, std::string* problem) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string bytes;
  switch (profile::ReadWholeFile(FileSystemPath(fileName), bytes)) {
    case profile::ReadResult::Missing: break;
    case profile::ReadResult::Failed: return FALSE;
    case profile::ReadResult::Read: {
      ProfileEncoding encoding;
      std::u16string text;
      if (!DecodeProfileText(bytes, encoding, text, problem)) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
      }
      break;
    }
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

}  // namespace ql
