// The error the configuration description reader raises: one message text.
// The entry point catches it with every other exception and shows nothing.
#pragma once

#include <exception>
#include <string>

namespace ql::cfg {

class ECfgError : public std::exception {
 public:
  explicit ECfgError(std::u16string message);
  const std::u16string& Message() const { return message_; }
  // The message in UTF-8.
  const char* what() const noexcept override { return narrow_.c_str(); }

 private:
  std::u16string message_;
  std::string narrow_;
};

}  // namespace ql::cfg
