#include "pwsub.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/loader.h"

namespace ql::telnet {

namespace {

// An output read up to its first NUL, and at most one byte short of its
// buffer: a module that fills the buffer without a terminator is not read
// past it.
std::string OutputText(const std::array<char, kPwSubOutputSize>& buffer) {
  return std::string(buffer.data(), strnlen(buffer.data(), buffer.size() - 1));
}

}  // namespace

bool SubstitutePassword(const std::string& seed, const std::string& user, const std::string& password,
                        SubstitutedPassword& out) {
  out = {};
  HMODULE module = LoadLibraryW(kPwSubModule);
  if (!module) return false;
  const auto substitute = reinterpret_cast<PwSubFn>(GetProcAddress(module, kPwSubExport));
  if (!substitute) {
    FreeLibrary(module);
    return false;
  }
  std::array<char, kPwSubOutputSize> seedText{};
  std::copy_n(seed.begin(), std::min(seed.size(), seedText.size() - 1), seedText.begin());
  std::array<char, kPwSubOutputSize> output1{};
  std::array<char, kPwSubOutputSize> output2{};
  substitute(seedText.data(), user.c_str(), password.c_str(), output1.data(), output2.data());
  FreeLibrary(module);
  out.seed = OutputText(output1);
  out.password = OutputText(output2);
  return true;
}

}  // namespace ql::telnet
