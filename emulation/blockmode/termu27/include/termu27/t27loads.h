// The host's loads of ESC R D and ESC R K (the function keys' strings) and
// ESC R A and ESC R H (data the terminal takes and drops): each byte of a
// load in its own parser state, collected in a buffer of at most 512
// units. A load answers what the module does next: go on, program a key,
// or end.
#pragma once

#include <cstdint>
#include <string>

namespace ql::t27 {

// The value of a hexadecimal digit of the host's loads, -1 for none.
int32_t HexDigit(char16_t c);

class T27Load {
 public:
  static constexpr size_t kMostCollected = 512;
  static constexpr size_t kLongestKeyString = 509;

  enum class Kind {
    // ESC R D: two hex digits of a key, its text up to "0" and one byte.
    kFunctionKeys,
    // ESC R K: three hex digits kept, then as above with "A".
    kFunctionKeysSecondForm,
    // ESC R A: four hex digits kept, a count, the count's characters as
    // pairs of hex digits; ESC R H: the same with plain characters.
    kHexData,
    kPlainData,
  };

  struct Step {
    bool ended = false;
    // A key to program with `text` (0: none).
    int32_t key = 0;
    std::u16string text;
  };

  void Start(Kind kind);
  // The next byte of the load.
  Step Take(char16_t byte);
  bool Active() const { return active_; }
  void End() { active_ = false; }
  size_t Collected() const { return collected_.size(); }

  // The emulation key of a load's key number; 0 for none.
  static int32_t KeyOf(int32_t number);

 private:
  Step TakeKeyByte(char16_t byte, char16_t endMark);
  Step TakeDataByte(char16_t byte);

  Kind kind_ = Kind::kFunctionKeys;
  bool active_ = false;
  // The digits of the number being read, and how many come.
  std::u16string digits_;
  size_t digitsWanted_ = 0;
  // Where a key load stands: its kept number, its key number read, its
  // text collected, the end mark seen.
  bool prefixTaken_ = false;
  int32_t keyNumber_ = -1;
  bool markSeen_ = false;
  // Where a data load stands: its count read, the characters still due.
  bool countTaken_ = false;
  int32_t due_ = 0;
  std::u16string collected_;
};

}  // namespace ql::t27
