// The vector forms of the tree's few hot loops, and the one switch that
// turns them all off. Each operation (text/vectorbytes.h,
// text/vectorcells.h, text/vectorrows.h) has a plain form, in ordinary
// integers (a unit at a time, or four units to a 64-bit word), and a form
// with 128-bit vectors; a few have forms with
// 256-bit or 512-bit vectors too (src/wide256.cpp, src/wide512.cpp). Every
// form is always compiled; which one runs is chosen once, when the library
// is loaded, from what the processor has. QL_NARROW_VECTORS in the
// environment leaves only the plain forms, on any machine: a way to rule
// the vector forms out on a user's machine, and to run the tests on the
// plain forms.
//
// The forms of each operation live in namespaces of their own (plain,
// sse2, avx2, avx512), so that a test can run each of them on the same
// input; the functions outside those namespaces run the chosen form.
#pragma once

#include <cstdint>

// The 128-bit forms are written for the x86-64 processors, all of which
// have them.
#if defined(__SSE2__)
#define QL_VECTOR_FORMS_128 1
#include <emmintrin.h>
#else
#define QL_VECTOR_FORMS_128 0
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#define QL_VECTOR_FORMS_WIDE 1
#else
#define QL_VECTOR_FORMS_WIDE 0
#endif

namespace ql::vectors {

// The widest forms that may run, each level with those below it.
enum class Level : uint8_t {
  kPlain,
  // 128-bit vectors.
  kSse2,
  // 256-bit integer vectors.
  kAvx2,
  // 512-bit vectors with byte and word operations and byte permutations.
  kAvx512,
};

namespace detail {
// Set once, as the library is loaded, before any static object of the
// library that holds it is made. Each library linking this one has a copy
// of its own, read without an indirection.
[[gnu::visibility("hidden")]] extern Level level;
}  // namespace detail

// The forms chosen.
inline Level ActiveLevel() { return detail::level; }
inline bool Uses(Level level) { return detail::level >= level; }

// The widest forms this processor runs, whatever the environment says.
Level MachineLevel();

}  // namespace ql::vectors
