// Ends a fuzz run on a broken promise of the code under test: the reason on
// standard error, then abort, which the fuzzer reports with the input.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace ql::fuzz {

[[noreturn]] inline void Fail(const char* what) {
  std::fputs(what, stderr);
  std::fputc('\n', stderr);
  std::abort();
}

}  // namespace ql::fuzz
