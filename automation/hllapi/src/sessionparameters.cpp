/*
 * Holds the settings a program chooses with a list of keywords and answers questions that depend
 * on them. Apply splits the list and ApplySessionParameter changes one setting per known word, so
 * later words override earlier ones and settings stay until another word changes them. The flag
 * methods turn settings into request options, and the length methods decide how a caller's string
 * is measured.
 */
#include "hllapilib/sessionparameters.h"

#include <cstring>

#include "api/kernelmessages.h"

namespace ql::hllapi {
namespace {

// The farthest an end-of-text character is looked for: the longest string
// a length word can give.
constexpr size_t kLongestString = 0xFFFF;

using Effect = void (*)(SessionParameters& parameters, char c);

// The effect is a plain function pointer, so the lambdas in the table may not capture. They get
// the character after the equals sign, or a zero character, and most ignore it.
struct Keyword {
  std::string_view name;
  Effect apply;
};

// Keywords compare exactly, case included.
constexpr Keyword kKeywords[] = {
    {"ATTRB", [](SessionParameters& p, char) { p.attributes = true; }},
    {"NOATTRB", [](SessionParameters& p, char) { p.attributes = false; }},
    {"EAB", [](SessionParameters& p, char) { p.extendedAttributes = true; }},
    {"NOEAB", [](SessionParameters& p, char) { p.extendedAttributes = false; }},
    {"XLATE", [](SessionParameters& p, char) { p.translation = true; }},
    {"NOXLATE", [](SessionParameters& p, char) { p.translation = false; }},
    {"STRLEN", [](SessionParameters& p, char) { p.endOfTextMode = false; }},
    {"STREOT", [](SessionParameters& p, char) { p.endOfTextMode = true; }},
    {"EOT", [](SessionParameters& p, char c) { p.endOfText = c; }},
    {"ESC", [](SessionParameters& p, char c) { p.escape = c; }},
    {"AUTORESET", [](SessionParameters& p, char) { p.autoReset = true; }},
    {"NORESET", [](SessionParameters& p, char) { p.autoReset = false; }},
    {"SRCHALL", [](SessionParameters& p, char) { p.searchFrom = false; }},
    {"SRCHFROM", [](SessionParameters& p, char) { p.searchFrom = true; }},
    {"SRCHFRWD", [](SessionParameters& p, char) { p.searchBackward = false; }},
    {"SRCHBKWD", [](SessionParameters& p, char) { p.searchBackward = true; }},
    {"TWAIT", [](SessionParameters& p, char) { p.wait = WaitMode::kTimed; }},
    {"LWAIT", [](SessionParameters& p, char) { p.wait = WaitMode::kLong; }},
    {"NWAIT", [](SessionParameters& p, char) { p.wait = WaitMode::kNone; }},
    {"FPAUSE", [](SessionParameters& p, char) { p.pause = PauseMode::kFull; }},
    {"IPAUSE", [](SessionParameters& p, char) { p.pause = PauseMode::kInterruptible; }},
};

// Accepted, with no effect here.
constexpr std::string_view kAcceptedWords[] = {"CONLOG",  "CONPHYS", "TRON",   "TROFF",    "QUIET",
                                               "NOQUIET", "TIMEOUT", "RESUME", "NORESUME", "BLANK",
                                               "NOBLANK", "NEWOIA",  "OLDOIA", "NEWRET",   "OLDRET"};

}  // namespace

int32_t SessionParameters::CopyFlags() const {
  return (extendedAttributes ? kHllapiOptionEab : 0) | (attributes ? kHllapiOptionAttrb : 0) |
         (translation ? kHllapiOptionXlate : 0);
}

int32_t SessionParameters::SearchFlags() const {
  return (searchFrom ? kHllapiOptionSearchFrom : 0) | (searchBackward ? kHllapiOptionSearchBackward : 0);
}

// In end-of-text mode the length word is not consulted: "ABC" followed by the end-of-text
// character gives 3 whatever the word says. A null buffer gives 0 in both modes, and so does a
// missing end character.
size_t SessionParameters::EffectiveLength(const char* data, uint16_t lengthWord) const {
  if (!endOfTextMode) return data ? lengthWord : 0;
  if (!data) return 0;
  const void* end = memchr(data, endOfText, kLongestString);
  return end ? static_cast<size_t>(static_cast<const char*>(end) - data) : 0;
}

// Tells an empty string from one without its end character, for both of which EffectiveLength
// gives 0. In length mode nothing needs to be found, so even a null buffer passes.
bool SessionParameters::Terminated(const char* data) const {
  if (!endOfTextMode) return true;
  return data && memchr(data, endOfText, kLongestString) != nullptr;
}

int32_t SessionParameters::Apply(std::string_view list) {
  int32_t result = 0;
  size_t at = 0;
  while (at < list.size()) {
    const size_t end = list.find_first_of(" ,", at);
    const std::string_view word = list.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    // An unknown word does not stop the list: "ATTRB FOO,EAB" turns on both attribute settings and
    // still returns 2. Empty words, as between a comma and a space, are skipped.
    if (!word.empty() && ApplySessionParameter(word) != 0) result = 2;
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return result;
}

int32_t SessionParameters::ApplySessionParameter(std::string_view word) {
  const size_t equals = word.find('=');
  const std::string_view keyword = word.substr(0, equals);
  // Just one character counts: "EOT=#x" gives '#', while "EOT" and "EOT=" give the zero character.
  // A value on a switch is ignored, so "ATTRB=x" acts as "ATTRB".
  const char c = equals != std::string_view::npos && equals + 1 < word.size() ? word[equals + 1] : '\0';
  for (const Keyword& entry : kKeywords) {
    if (entry.name == keyword) {
      entry.apply(*this, c);
      return 0;
    }
  }
  for (const std::string_view accepted : kAcceptedWords)
    if (accepted == keyword) return 0;
  // Reaches the program as the result of SetSessionParameters when this word is in its list.
  return 2;
}

}  // namespace ql::hllapi
