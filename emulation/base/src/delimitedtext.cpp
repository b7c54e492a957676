/*
 * Collects characters one at a time until a delimiter or a full buffer ends the text: Begin arms
 * it, Take feeds it, and after a quote character the next one is literal.
 */
#include "emulbase/delimitedtext.h"

namespace ql {

void DelimitedText::Begin(const Format& format) {
  format_ = format;
  text_.clear();
  text_.reserve(format.capacity);
  delimiter_ = 0;
  quoted_ = false;
  active_ = true;
}

void DelimitedText::Cancel(EmulSession& session) {
  if (active_) session.SetNextCharHook(nullptr);
  active_ = false;
}

DelimitedText::Step DelimitedText::Take(char16_t c) {
  if (!active_) return Step::kEnded;
  if (quoted_) {
    quoted_ = false;
  } else if (format_.quote != 0 && c == format_.quote) {
    quoted_ = true;
    return Step::kMore;
  } else if (format_.delimiters.find(c) != std::u16string_view::npos) {
    delimiter_ = c;
    active_ = false;
    return Step::kEnded;
  }
  if (text_.size() < format_.capacity) text_ += c;
  // With capacity 3 the third character ends the text at once, unless whenFull is kDrop: then
  // later characters are discarded until a delimiter comes.
  if (text_.size() < format_.capacity || format_.whenFull == WhenFull::kDrop) return Step::kMore;
  active_ = false;
  return Step::kEnded;
}

}  // namespace ql
