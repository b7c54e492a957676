// Routines a script test declares and calls: each argument and result type
// of a declared call, in the shapes scripts use them.
#include <cctype>
#include <cstring>
#include <cstdint>

extern "C" {

// Each argument weighted by its position, so that an argument in the wrong
// place changes the answer.
__attribute__((visibility("default"))) int32_t WeightedFive(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  return a + 2 * b + 3 * c + 4 * d + 5 * e;
}

__attribute__((visibility("default"))) int16_t MinusOne() { return -1; }

__attribute__((visibility("default"))) float HalfOf(float value) { return value / 2; }

__attribute__((visibility("default"))) double Mix(int32_t whole, float single, double real) {
  return whole * 100.0 + single * 10.0 + real;
}

__attribute__((visibility("default"))) void UpperInPlace(char* text) {
  for (; *text; ++text) *text = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
}

__attribute__((visibility("default"))) void Increment(int32_t* value) { ++*value; }

__attribute__((visibility("default"))) int32_t TextLength(const char* text) {
  return static_cast<int32_t>(std::strlen(text));
}

__attribute__((visibility("default"))) const char* Greeting() { return "hello from the library"; }

__attribute__((visibility("default"))) int32_t CallCount() {
  static int32_t calls = 0;
  return ++calls;
}

}
