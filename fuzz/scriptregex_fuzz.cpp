// The script language's matcher on any pattern and subject: the input is
// split at its first zero byte (pattern before, subject after; without
// one, the first half is the pattern). A match ends inside the subject,
// a failure names one of the matcher's texts, the subject alone is run
// through StripVTSeq (which only drops bytes), and nothing reads outside
// the input (the sanitizers).
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzzfail.h"
#include "script/regex.h"
#include "script/scripttext.h"

namespace {

bool IsMatcherText(const char* text) {
  using namespace ql::script;
  for (const char* known : {kRegexNoMatch, kRegexUnexpectedQuantifier, kRegexInvalidSet, kRegexInternalError,
                            kRegexInvalidMetacharacter, kRegexUnbalancedBrackets, kRegexTooManyBrackets,
                            kRegexTooManyBranches})
    if (text == known) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Repetitions may rescan the subject from every offset: keep inputs short.
  if (size > 4096) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const size_t cut = split == std::string_view::npos ? size / 2 : split;
  // Copies of their own size, so that a read past either end is seen.
  const std::string pattern(input.substr(0, cut));
  const std::string subject(input.substr(split == std::string_view::npos ? cut : cut + 1));

  ql::script::RegexCapture captures[99];
  const char* error = nullptr;
  const size_t end = ql::script::RegexMatch(pattern, subject, captures, &error);
  if (end > subject.size()) ql::fuzz::Fail("a match ends beyond the subject");
  if (end == 0 && (error == nullptr || !IsMatcherText(error))) ql::fuzz::Fail("a failure without a matcher text");
  if (end > 0 && error != nullptr) ql::fuzz::Fail("a match with a fault text");

  const std::string stripped = ql::script::StripVTSequences(subject);
  if (stripped.size() > subject.size()) ql::fuzz::Fail("StripVTSeq added bytes");
  return 0;
}
