// The password substitution of an IBM 5250 sign-on: the outside module
// "pwsub.dll" turns the host's seed, the user and the password into the
// client's seed and the substituted password. It is loaded by bare name,
// beside the telnet module, for one call and freed right after.
#pragma once

#include <cstddef>
#include <string>

namespace ql::telnet {

// The module's export: PW_SUB(seed, user, password, output 1, output 2),
// all NUL-terminated narrow texts; the outputs are buffers of
// kPwSubOutputSize bytes. Its result is not read.
using PwSubFn = int (*)(const char* seed, const char* user, const char* password, char* output1, char* output2);
inline constexpr const char16_t* kPwSubModule = u"pwsub.dll";
inline constexpr const char* kPwSubExport = "PW_SUB";
inline constexpr size_t kPwSubOutputSize = 9;

struct SubstitutedPassword {
  std::string seed;
  std::string password;
};

// Runs the substitution for the 8-byte seed. False when the module or its
// export is missing: the outputs are then empty, never the password.
bool SubstitutePassword(const std::string& seed, const std::string& user, const std::string& password,
                        SubstitutedPassword& out);

}  // namespace ql::telnet
