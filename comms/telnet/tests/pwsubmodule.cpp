// A stand-in for the outside password-substitution module, for the tests
// only: the client's seed is the host's seed as it arrived, and the
// substitute is the password with each byte raised by one, then the user's
// first letter, so that a test sees that all three arrived whole and that
// the password itself never goes out.
#include <cstring>

#include "platform/win32types.h"

QL_EXPORT int PW_SUB(const char* seed, const char* user, const char* password, char* output1, char* output2) {
  std::memcpy(output1, seed, 8);
  size_t n = 0;
  for (; password[n] != '\0' && n < 7; ++n) output2[n] = static_cast<char>(password[n] + 1);
  output2[n] = user[0];
  return 0;
}
