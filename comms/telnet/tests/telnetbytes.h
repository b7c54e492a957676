// Bytes from a list of values, for writing telnet sequences in tests.
#pragma once

#include <initializer_list>
#include <string>

namespace ql::telnet::test {

inline std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) bytes.push_back(static_cast<char>(value));
  return bytes;
}

}  // namespace ql::telnet::test
