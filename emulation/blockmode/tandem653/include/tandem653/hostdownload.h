// What the host loads after some of its commands: a known number of
// characters, taken one at a time (the session's next-character hook
// feeds them, so they may arrive split over any number of host calls), of
// which at most a bound are kept; the rest is taken and dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ql::tandem {

class HostDownload {
 public:
  // Starts a download of `count` characters keeping the first `capacity`;
  // a count below 1 starts none.
  void Begin(int32_t count, size_t capacity);
  // Takes the next character: true when it was the last.
  bool Take(char16_t character);
  // Drops a download under way.
  void Cancel() { remaining_ = 0; }
  bool Active() const { return remaining_ > 0; }
  // The characters kept.
  std::u16string_view Text() const { return text_; }

 private:
  int32_t remaining_ = 0;
  size_t capacity_ = 0;
  std::u16string text_;
};

}  // namespace ql::tandem
