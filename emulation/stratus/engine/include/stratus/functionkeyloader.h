// The host's programming of the function keys with ESC | c: a designator
// naming the key (or "0" for the keys in turn, or a space emptying every
// key string), a mode digit and the key's text up to EM, DLE quoting the
// character after it. The loader takes the characters one at a time,
// stores each finished text as the session's key string of its key, and
// keeps the mode digit of every key for the key handling to read.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace ql {
class EmulSession;
}

namespace ql::stratus {

class FunctionKeyLoader {
 public:
  // The states a character moves the loader between.
  enum State : int32_t {
    kDesignator = 0,
    kModeDigit = 1,
    kText = 2,
    kLiteral = 3,
    kError = 4,
    kIdle = 5,
  };
  // A load takes at most this many characters into its texts, and one key
  // at most this many.
  static constexpr int32_t kTextCapacity = 256;

  // The keys it programs, in the order sequential loading fills them; each
  // key's mode starts at 1. `keyOfDesignator` gives the key a host's
  // designator names (0 for none).
  FunctionKeyLoader(EmulSession& session, std::span<const int16_t> keys, int32_t (*keyOfDesignator)(const EmulSession&, char16_t));

  // Nothing loading: the next Begin starts a load.
  void Idle();
  // A load starts with the character after ESC |.
  void Begin();
  void Feed(char16_t character);
  State CurrentState() const { return state_; }
  // The mode the host gave the key (1 until it gives another), -1 for a
  // key the loader does not program.
  int32_t KeyMode(int32_t key) const;
  int32_t IndexOfKey(int32_t key) const;
  // Characters of the key text being gathered.
  int32_t Length() const { return length_; }

 private:
  void TakeDesignator(char16_t c);
  void TakeModeDigit(char16_t c);
  void TakeText(char16_t c);
  void TakeLiteral(char16_t c);
  void TakeInError(char16_t c);
  void TakeWhenIdle(char16_t) {}
  // The character into the key's text: false when the load or the text is
  // full.
  bool Append(char16_t c);
  // The text as the session's string of the key being loaded, if any.
  void Store();
  void AppendOrFail(char16_t c) { state_ = Append(c) ? kText : kError; }

  EmulSession& session_;
  std::span<const int16_t> keys_;
  int32_t (*keyOfDesignator_)(const EmulSession&, char16_t);
  std::vector<int32_t> modes_;
  std::array<char16_t, kTextCapacity> text_{};
  int32_t total_ = 0;
  State state_ = kIdle;
  int32_t keyIndex_ = -1;
  int32_t length_ = 0;
  bool sequential_ = true;
};

}  // namespace ql::stratus
