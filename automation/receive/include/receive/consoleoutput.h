// Where the receive program's text goes: a stream as UTF-8 (standard
// output), and a copy of everything printed, which the tests read.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace ql::receive {

class ConsoleOutput {
 public:
  // No stream: the text is only kept.
  explicit ConsoleOutput(FILE* stream = nullptr) : stream_(stream) {}

  void Print(std::u16string_view text);
  const std::u16string& Text() const { return text_; }

 private:
  FILE* stream_;
  std::u16string text_;
};

}  // namespace ql::receive
