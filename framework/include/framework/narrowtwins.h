// Conversions behind the narrow (M) twins of the kernel's wide (W) API
// functions. Narrow text is Latin-1: a byte becomes the character of the same
// code; a character above 255 has no narrow form and is written as its low
// byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ql {

// Converts count characters into at most targetSize bytes of target (which may
// be null to only count). Returns the number of bytes the whole conversion
// needs.
size_t ConvertWideChars(const char16_t* source, size_t count, char* target, size_t targetSize);

// Converts count bytes into at most targetSize characters of target (which may
// be null to only count). Returns the number of characters the whole
// conversion needs.
size_t ConvertNarrowChars(const char* source, size_t count, char16_t* target, size_t targetSize);

// Lets an M twin call its W twin with a wide work buffer of the caller's size
// (in characters) and then deliver the result into the caller's narrow buffer.
class TWideOutBuffer {
 public:
  // callerSize is the size of callerBuffer in bytes. When the caller gives no
  // buffer, there is no work buffer either (Data() is null), so the W twin
  // answers as it does for a missing buffer.
  TWideOutBuffer(char* callerBuffer, uint64_t callerSize);
  TWideOutBuffer(const TWideOutBuffer&) = delete;
  TWideOutBuffer& operator=(const TWideOutBuffer&) = delete;

  // The zero-filled work buffer and its size in characters, for the W twin.
  char16_t* Data();
  uint64_t Size() const;

  // Turns the W twin's result (its code and the length it reported) into the
  // M twin's. Codes other than 0 and TE_BUFFTOOSMALL pass unchanged and
  // *outLength is not written. Otherwise, when the work buffer holds the
  // reported length, that many characters are converted into the caller's
  // buffer; *outLength (when given) receives the bytes needed, and the result
  // is TE_BUFFTOOSMALL when the W twin said so or the narrow text needs more
  // bytes than the reported length, else 0.
  int32_t Finish(int32_t code, uint64_t length, uint64_t* outLength);

 private:
  char* callerBuffer_;
  uint64_t callerSize_;
  std::vector<char16_t> work_;
};

// A double-NUL-terminated string list in narrow and wide form. One form is
// given at construction (the whole list, its NULs and final NUL included);
// the other is converted on first demand.
class TMultiStringConv {
 public:
  TMultiStringConv(const char* narrowList, size_t length);
  TMultiStringConv(const char16_t* wideList, size_t length);

  // The wide list, null when the list is empty.
  const char16_t* WideData();
  // Its length in characters.
  size_t WideLength();
  // The narrow list, null when the list is empty.
  const char* NarrowData();
  // Its length in bytes.
  size_t NarrowLength();

  // Fill one form from the other; nothing when the source is empty.
  void ConvertToWide();
  void ConvertToNarrow();

 private:
  std::u16string wide_;
  std::string narrow_;
};

}  // namespace ql
