#include "text/vectorforms.h"

#include <cstdlib>

namespace ql::vectors {

namespace detail {
constinit Level level = Level::kPlain;
}  // namespace detail

Level MachineLevel() {
#if QL_VECTOR_FORMS_WIDE
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx2"))
    return Level::kAvx512;
  if (__builtin_cpu_supports("avx2")) return Level::kAvx2;
#endif
  return QL_VECTOR_FORMS_128 ? Level::kSse2 : Level::kPlain;
}

namespace {

// Before the static objects of the library that holds this one are made
// (their constructors may already run the operations), so that every
// caller sees one choice for the whole run.
[[gnu::constructor(101)]] void ChooseForms() {
  detail::level = std::getenv("QL_NARROW_VECTORS") ? Level::kPlain : MachineLevel();
}

}  // namespace

}  // namespace ql::vectors
