// A text the host sends after a control sequence, up to a delimiter: the
// loads of key strings, labels, answerback and status texts. The collector
// takes the host characters that follow through the session's one-shot
// next-character hook, arming it again after each character, so a text may
// arrive split over any number of EmDisplayStr calls; control characters
// are text like any other. Its buffer is bounded: what a full buffer does is
// part of the text's format.
//
// A module keeps a DelimitedText in its emulation class and starts a load
// from a control function:
//   ql::CollectDelimitedText<&Wyse::answerback_, &Wyse::AnswerbackLoaded>(Session(), kAnswerbackFormat);
// where AnswerbackLoaded(std::u16string_view text, char16_t delimiter) is a
// member that takes the finished text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "emulbase/emulsession.h"
#include "framework/propertydef.h"

namespace ql {

class DelimitedText {
 public:
  enum class WhenFull : uint8_t {
    // Further characters are dropped; a delimiter still ends the text.
    kDrop,
    // The character that fills the buffer ends the text.
    kFinish,
  };
  struct Format {
    // Characters the text holds at most.
    size_t capacity = 0;
    // Any one of them ends the text; it is not part of it.
    std::u16string_view delimiters;
    // When not 0, the character after it is text even when it is a
    // delimiter or the quote itself; the quote is not kept.
    char16_t quote = 0;
    WhenFull whenFull = WhenFull::kDrop;
  };
  enum class Step : uint8_t { kMore, kEnded };

  // Starts an empty text of the format.
  void Begin(const Format& format);
  // Takes the next character; kEnded when the text is complete.
  Step Take(char16_t c);
  // Drops a text being collected, and the session's next-character hook
  // that feeds it.
  void Cancel(EmulSession& session);

  bool Active() const { return active_; }
  // The text so far, or the finished text.
  std::u16string_view Text() const { return text_; }
  // The delimiter that ended the text; 0 when a full buffer did.
  char16_t Delimiter() const { return delimiter_; }

 private:
  Format format_;
  std::u16string text_;
  char16_t delimiter_ = 0;
  bool quoted_ = false;
  bool active_ = false;
};

// The next-character hook that feeds the DelimitedText member `Text` of the
// session's emulation and calls its member `Done`(text, delimiter) once the
// text is complete.
template <auto Text, auto Done>
void TakeDelimitedText(EmulSession& session, uint8_t character) {
  using Emulation = typename MemberPointerTraits<decltype(Text)>::ClassType;
  auto& emulation = static_cast<Emulation&>(*session.Emulation());
  DelimitedText& text = emulation.*Text;
  if (!text.Active()) return;
  if (text.Take(character) == DelimitedText::Step::kMore) {
    session.SetNextCharHook(&TakeDelimitedText<Text, Done>);
    return;
  }
  (emulation.*Done)(text.Text(), text.Delimiter());
}

// Starts collecting the host's next characters into the emulation's member
// `Text` in the format.
template <auto Text, auto Done>
void CollectDelimitedText(EmulSession& session, const DelimitedText::Format& format) {
  using Emulation = typename MemberPointerTraits<decltype(Text)>::ClassType;
  (static_cast<Emulation&>(*session.Emulation()).*Text).Begin(format);
  session.SetNextCharHook(&TakeDelimitedText<Text, Done>);
}

}  // namespace ql
