#include "script/regex.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace ql::script {
namespace {

using Pos = std::ptrdiff_t;

constexpr int kMaxBrackets = 100;
// Element attempts one match may make. Nested repetitions backtrack
// exponentially ("a*a*a*a*a*a*a*a*b" on thirty a's): past the budget the
// match gives up as not matching instead of holding the task's thread.
constexpr uint64_t kAttemptBudget = uint64_t{1} << 22;
constexpr int kMaxBranches = 100;

// A group's text (bracket 0 is the whole pattern) and its "|" positions.
struct Bracket {
  Pos start = 0;
  Pos length = 0;
  int firstBranch = 0;
  int branchCount = 0;
};

struct Branch {
  Pos position = 0;
  int bracket = 0;
};

// A "*" or "+" being tried: the element, the rest of the sequence after
// the quantifier, the subject offset after the repetitions so far and the
// best end of the sequence found.
struct Repeat {
  Pos element = 0;
  Pos step = 0;
  Pos rest = 0;
  bool lazy = false;
  Pos at = 0;
  Pos candidate = -1;
};

bool IsQuantifier(char c) { return c == '*' || c == '+' || c == '?'; }
bool IsWhiteSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsEscapable(char c) {
  static constexpr std::string_view kMeta = "^$().[]*+?|\\";
  return kMeta.find(c) != std::string_view::npos;
}

class Matcher {
 public:
  Matcher(std::string_view pattern, RegexCapture* captures) : captures_(captures) {
    pattern = pattern.substr(0, pattern.find('\0'));
    if (pattern.starts_with("(?i)")) {
      pattern.remove_prefix(4);
      ignoreCase_ = true;
    }
    pattern_ = pattern;
    end_ = static_cast<Pos>(pattern.size());
  }

  bool Anchored() const { return !pattern_.empty() && pattern_[0] == '^'; }
  const char* Error() const { return error_; }
  bool Faulted() const { return faulted_; }

  // Finds the groups and the alternatives; false with the fault's text.
  bool Scan() {
    std::array<int, kMaxBrackets> open{};
    int depth = 1;
    brackets_[0] = {0, end_, 0, 0};
    bracketCount_ = 1;
    for (Pos i = 0; i < end_;) {
      const char c = pattern_[i];
      if (c == '|') {
        if (branchCount_ >= kMaxBranches) return Fault(kRegexTooManyBranches) >= 0;
        branches_[branchCount_++] = {i, open[depth - 1]};
        ++i;
      } else if (c == '(') {
        if (bracketCount_ >= kMaxBrackets) return Fault(kRegexTooManyBrackets) >= 0;
        brackets_[bracketCount_] = {i + 1, 0, 0, 0};
        open[depth++] = bracketCount_++;
        ++i;
      } else if (c == ')') {
        if (depth == 1) return Fault(kRegexUnbalancedBrackets) >= 0;
        Bracket& closed = brackets_[open[--depth]];
        closed.length = i - closed.start;
        if (closed.length == 0) return Fault(kRegexNoMatch) >= 0;
        ++i;
      } else {
        const Pos step = ElementLength(i);
        // A broken set is reported when the match reaches it.
        i = step > 0 ? i + step : end_;
      }
    }
    if (depth > 1) return Fault(kRegexUnbalancedBrackets) >= 0;
    std::stable_sort(branches_.begin(), branches_.begin() + branchCount_,
                     [](const Branch& a, const Branch& b) { return a.bracket < b.bracket; });
    for (int k = branchCount_ - 1; k >= 0; --k) {
      Bracket& owner = brackets_[branches_[k].bracket];
      owner.firstBranch = k;
      ++owner.branchCount;
    }
    return true;
  }

  // The length of bracket b's first matching alternative at the subject,
  // -1 when none matches.
  Pos MatchBracket(int b, const char* subject, Pos length) {
    const Bracket& bracket = brackets_[b];
    Pos pieceStart = bracket.start;
    for (int k = 0; k <= bracket.branchCount; ++k) {
      const Pos pieceEnd =
          k < bracket.branchCount ? branches_[bracket.firstBranch + k].position : bracket.start + bracket.length;
      const Pos matched = MatchSequence(pieceStart, pieceEnd, subject, length);
      if (faulted_) return -1;
      if (matched >= 0) return matched;
      pieceStart = pieceEnd + 1;
    }
    return -1;
  }

 private:
  // Records a fault that stops the whole match; always -1.
  Pos Fault(const char* text) {
    error_ = text;
    faulted_ = true;
    return -1;
  }
  static Pos NoMatch() { return -1; }

  Pos EscapeLength(Pos i, Pos limit) const {
    if (pattern_[i] != '\\') return 1;
    const Pos wanted = i + 1 < limit && pattern_[i + 1] == 'x' ? 4 : 2;
    return std::min(wanted, limit - i);
  }

  // The bytes of a set element from its "[": up to and including the first
  // "]" met element by element, or to the pattern's end when none is; 0
  // when an escape in it runs past the end. contentEnd: where its members
  // end.
  Pos SetLength(Pos i, Pos* contentEnd) const {
    Pos k = i + 1;
    while (k < end_ && pattern_[k] != ']') {
      const Pos wanted = pattern_[k] != '\\' ? 1 : k + 1 < end_ && pattern_[k + 1] == 'x' ? 4 : 2;
      if (k + wanted > end_) return 0;
      k += wanted;
    }
    if (contentEnd) *contentEnd = k;
    return k < end_ ? k - i + 1 : end_ - i;
  }

  int BracketAt(Pos open) const {
    for (int b = 1; b < bracketCount_; ++b)
      if (brackets_[b].start == open + 1) return b;
    return -1;
  }

  Pos ElementLength(Pos i) const {
    switch (pattern_[i]) {
      case '[': return SetLength(i, nullptr);
      case '(': {
        const int b = BracketAt(i);
        return b < 0 ? 1 : brackets_[b].length + 2;
      }
      default: return EscapeLength(i, end_);
    }
  }

  // One pattern element against one byte; an unusable element is a fault.
  bool MatchByte(Pos i, Pos step, unsigned char byte) {
    const char c = pattern_[i];
    if (c == '$') return false;
    if (c == '.') return true;
    if (c == '|') return Fault(kRegexInternalError) >= 0;
    if (c != '\\') return ignoreCase_ ? Lower(static_cast<unsigned char>(c)) == Lower(byte) : static_cast<unsigned char>(c) == byte;
    if (step < 2) return Fault(kRegexInvalidMetacharacter) >= 0;
    const char escaped = pattern_[i + 1];
    switch (escaped) {
      case 'd': return IsDigit(byte);
      case 's': return IsWhiteSpace(byte);
      case 'S': return !IsWhiteSpace(byte);
      case 'x': {
        const int high = step == 4 ? HexValue(pattern_[i + 2]) : -1;
        const int low = step == 4 ? HexValue(pattern_[i + 3]) : -1;
        if (high < 0 || low < 0) return Fault(kRegexInvalidMetacharacter) >= 0;
        return byte == high * 16 + low;
      }
      default:
        if (IsEscapable(escaped)) return static_cast<unsigned char>(escaped) == byte;
        return Fault(kRegexInvalidMetacharacter) >= 0;
    }
  }

  bool MatchSet(Pos from, Pos to, unsigned char byte) {
    bool invert = false;
    if (from < to && pattern_[from] == '^') {
      invert = true;
      ++from;
    }
    bool found = false;
    for (Pos k = from; k < to && !found;) {
      if (pattern_[k] != '-' && k + 2 < to && pattern_[k + 1] == '-') {
        unsigned char low = static_cast<unsigned char>(pattern_[k]);
        unsigned char high = static_cast<unsigned char>(pattern_[k + 2]);
        unsigned char probe = byte;
        if (ignoreCase_) {
          low = Lower(low);
          high = Lower(high);
          probe = Lower(probe);
        }
        found = probe >= low && probe <= high;
        k += 3;
      } else {
        const Pos step = EscapeLength(k, to);
        found = MatchByte(k, step, byte);
        if (faulted_) return false;
        k += step;
      }
    }
    return found != invert;
  }

  // The element at i matched once at subject offset at: its length, -1
  // when it does not match. At the subject's end only "$" matches.
  Pos MatchOnce(Pos i, Pos step, const char* subject, Pos at, Pos length) {
    if (++attempts_ > kAttemptBudget) return Fault(kRegexNoMatch);
    if (at >= length) return pattern_[i] == '$' ? 0 : NoMatch();
    switch (pattern_[i]) {
      case '[': {
        Pos contentEnd = 0;
        SetLength(i, &contentEnd);
        return MatchSet(i + 1, contentEnd, static_cast<unsigned char>(subject[at])) ? 1 : NoMatch();
      }
      case '(': {
        const int b = BracketAt(i);
        if (b < 0) return Fault(kRegexInternalError);
        const Pos matched = MatchBracket(b, subject + at, length - at);
        if (matched <= 0) return NoMatch();
        if (captures_) captures_[b - 1] = {subject + at, static_cast<size_t>(matched)};
        return matched;
      }
      case '^': return at == 0 ? 0 : NoMatch();
      default: return MatchByte(i, step, static_cast<unsigned char>(subject[at])) ? 1 : NoMatch();
    }
  }

  // One alternative, pattern[start, end), against the subject from its
  // start: the offset where it ends, -1 when it does not match.
  Pos MatchSequence(Pos start, Pos end, const char* subject, Pos length) {
    const size_t base = repeats_.size();
    Pos i = start;
    Pos at = 0;
    for (;;) {
      const Pos outcome = MatchTail(i, end, at, subject, length);
      // The outcome ends the innermost repetition's remainder: keep it
      // as a candidate and repeat the element again, or end that
      // repetition with its best candidate.
      bool resumed = false;
      Pos result = outcome;
      while (!resumed && repeats_.size() > base && !faulted_) {
        // By index: a group matched below may grow the stack.
        const size_t top = repeats_.size() - 1;
        if (result >= 0) repeats_[top].candidate = result;
        if (!(repeats_[top].lazy && repeats_[top].candidate >= 0)) {
          const Repeat tried = repeats_[top];
          const Pos more = MatchOnce(tried.element, tried.step, subject, tried.at, length);
          if (more > 0) {
            repeats_[top].at += more;
            i = tried.rest;
            at = repeats_[top].at;
            resumed = true;
            continue;
          }
        }
        result = repeats_[top].candidate;
        repeats_.pop_back();
      }
      if (faulted_) {
        repeats_.resize(base);
        return -1;
      }
      if (!resumed) return result;
    }
  }

  // Walks pattern[i, end) from subject offset at until it matches, fails
  // or starts a repetition (which then owns the rest of the walk).
  Pos MatchTail(Pos i, Pos end, Pos at, const char* subject, Pos length) {
    while (i < end) {
      if (at >= length) return i == end - 1 && pattern_[i] == '$' ? at : NoMatch();
      if (IsQuantifier(pattern_[i])) return Fault(kRegexUnexpectedQuantifier);
      const Pos step = ElementLength(i);
      if (step <= 0) return Fault(kRegexInvalidSet);
      const Pos after = i + step;
      if (after < end && pattern_[after] == '?') {
        const Pos matched = MatchOnce(i, step, subject, at, length);
        if (faulted_) return -1;
        if (matched > 0) at += matched;
        i = after + 1;
        continue;
      }
      if (after < end && (pattern_[after] == '*' || pattern_[after] == '+')) {
        const bool lazy = after + 1 < end && pattern_[after + 1] == '?';
        const Pos matched = MatchOnce(i, step, subject, at, length);
        if (faulted_ || matched <= 0) return -1;
        repeats_.push_back({i, step, after + 1 + (lazy ? 1 : 0), lazy, at + matched, -1});
        i = repeats_.back().rest;
        at = repeats_.back().at;
        continue;
      }
      const Pos matched = MatchOnce(i, step, subject, at, length);
      if (matched < 0) return -1;
      at += matched;
      i = after;
    }
    return at;
  }

  std::string_view pattern_;
  Pos end_ = 0;
  bool ignoreCase_ = false;
  RegexCapture* captures_;
  const char* error_ = kRegexNoMatch;
  bool faulted_ = false;
  uint64_t attempts_ = 0;
  std::array<Bracket, kMaxBrackets> brackets_{};
  int bracketCount_ = 0;
  std::array<Branch, kMaxBranches> branches_{};
  int branchCount_ = 0;
  std::vector<Repeat> repeats_;
};

}  // namespace

size_t RegexMatch(std::string_view pattern, std::string_view subject, RegexCapture* captures, const char** error) {
  Matcher matcher(pattern, captures);
  const auto answer = [&](size_t offset) {
    if (error) *error = offset > 0 ? nullptr : matcher.Error();
    return offset;
  };
  if (!matcher.Scan()) return answer(0);
  const Pos length = static_cast<Pos>(subject.size());
  for (Pos i = 0; i < length; ++i) {
    const Pos matched = matcher.MatchBracket(0, subject.data() + i, length - i);
    if (matcher.Faulted()) break;
    if (matched > 0) return answer(static_cast<size_t>(i + matched));
    if (matcher.Anchored()) break;
  }
  return answer(0);
}

}  // namespace ql::script
