// The framework's exception: a wide message text and a signed 32-bit error
// code, thrown where an operation cannot go on and caught by the code that
// turns it into an error code for its caller.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace ql {

class QLException : public std::exception {
 public:
  // Empty text and code 0: the "no error" state owners keep.
  QLException() = default;
  QLException(std::u16string text, int32_t code);

  const std::u16string& Text() const { return text_; }
  int32_t Code() const { return code_; }
  // The text in UTF-8.
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  std::u16string text_;
  int32_t code_ = 0;
  std::string utf8_;
};

}  // namespace ql
