/*
 * Provides the script engine's memory calls, its one language table and its text functions on
 * bytes. Functions that select part of a text return a view into the caller's text, so that text
 * must outlive the result; those that change bytes build a new string. Positions count from 1, and
 * counts out of range are clamped.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "script/regex.h"
#include "script/scriptfaults.h"
#include "script/scripttext.h"
#include "script/scriptlanguage.h"
#include "text/utf16.h"

namespace ql::script {

// Zero bytes are asked for as one, so a null from malloc can only mean failure. If FatalError
// returns, the caller gets that null and must test for it.
void* ScriptAllocate(ScriptFaults& faults, size_t bytes) {
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (!block) faults.FatalError("trutil_cpp_91", "insufficient memory");
  return block;
}

// When realloc fails the old block stays allocated, so the caller must keep its old pointer until
// it sees a result other than null.
void* ScriptResize(ScriptFaults& faults, void* block, size_t bytes) {
  void* resized = std::realloc(block, bytes == 0 ? 1 : bytes);
  if (!resized) faults.FatalError("trutil_cpp_104", "insufficient memory");
  return resized;
}

void ScriptFree(void* block) { std::free(block); }

TLanguageFiles& ScriptLanguage() {
  static TLanguageFiles language;
  return language;
}

std::u16string ScriptTranslate(std::string_view key, std::string_view english) {
  return ScriptLanguage().Translate(Latin1ToUtf16(key), Latin1ToUtf16(english));
}

}  // namespace ql::script

namespace ql::script {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The three sequences StripVTSequences drops, tried in this order.
constexpr std::string_view kStrippedSequences[] = {"^\\x0a|\\x0f", "^\\x1b\\[[a-zA-Z]", "^\\x9b[a-zA-Z]"};

}  // namespace

std::string_view LeftOf(std::string_view text, int32_t count) {
  return text.substr(0, count < 0 ? 0 : static_cast<size_t>(count));
}

std::string_view RightOf(std::string_view text, int32_t count) {
  // Without this clamp, a count larger than the text would make the subtraction below wrap around.
  const size_t n = std::min(text.size(), count < 0 ? size_t{0} : static_cast<size_t>(count));
  return text.substr(text.size() - n);
}

// A negative count means the rest of the text. For "hello" with start 2 and count 3, four
// characters are available, three are taken, and the result is "ell".
std::string_view MidOf(std::string_view text, int32_t start, int32_t count) {
  const size_t from = start < 1 ? 1 : static_cast<size_t>(start);
  if (from > text.size()) return {};
  const size_t available = text.size() - from + 1;
  const size_t n = count >= 0 && static_cast<size_t>(count) < available ? static_cast<size_t>(count) : available;
  return text.substr(from - 1, n);
}

int32_t FindText(std::string_view text, std::string_view pattern, int32_t start, bool fold) {
  const size_t from = start < 1 ? 1 : static_cast<size_t>(start);
  // Written as a sum, the limit cannot wrap when the pattern is longer than the text. An empty
  // pattern matches at the start position, up to one past the last character.
  for (size_t p = from; p + pattern.size() <= text.size() + 1; ++p) {
    bool same = true;
    for (size_t k = 0; k < pattern.size() && same; ++k) {
      const char a = text[p - 1 + k];
      const char b = pattern[k];
      same = fold ? Lower(a) == Lower(b) : a == b;
    }
    if (same) return static_cast<int32_t>(p);
  }
  return 0;
}

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = Upper(c);
  return result;
}

std::string LowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = Lower(c);
  return result;
}

std::string_view TrimmedOf(std::string_view text, bool front, bool back) {
  while (front && !text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (back && !text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

int32_t CompareText(std::string_view left, std::string_view right, bool fold) {
  const size_t n = std::min(left.size(), right.size());
  for (size_t i = 0; i < n; ++i) {
    // Bytes compare as unsigned, so codes from 128 up sort after ASCII even where char is signed.
    const auto a = static_cast<unsigned char>(fold ? Lower(left[i]) : left[i]);
    const auto b = static_cast<unsigned char>(fold ? Lower(right[i]) : right[i]);
    if (a != b) return a - b;
  }
  return left.size() == right.size() ? 0 : left.size() < right.size() ? -1 : 1;
}

int32_t LeadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  // The cap keeps the product within 64 bits however many digits follow. It is one above INT32_MAX
  // so that "-2147483648" comes out exactly; without the minus, the clamp below gives 2147483647.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{INT32_MAX} + 1);
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

std::string StripVTSequences(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    size_t dropped = 0;
    for (std::string_view pattern : kStrippedSequences) {
      dropped = RegexMatch(pattern, text.substr(at));
      if (dropped > 0) break;
    }
    // A match of length 0 counts as no match, so each round moves forward by at least one byte and
    // the loop ends.
    if (dropped > 0)
      at += dropped;
    else
      kept.push_back(text[at++]);
  }
  return kept;
}

}  // namespace ql::script
