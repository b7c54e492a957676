// The errors one session operation ran into, each a kernel error code with a
// text, read back newest first by the host after the call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ql {

class TErrorList {
 public:
  struct Entry {
    int32_t code;
    std::u16string text;
  };

  TErrorList() = default;

  // Appends an entry; a null text is stored as the empty text.
  void Add(int32_t code, const char16_t* text);
  void Clear();
  size_t Count() const;
  // Code of the n-th entry counted from the newest (0 is the newest);
  // TE_INVALID_PARAM when n is not below the count.
  int32_t CodeAt(size_t n) const;
  // Text of the n-th entry from the newest; the empty text when out of range.
  std::u16string TextAt(size_t n) const;
  // The newest entry; the list must not be empty.
  const Entry& Last() const;
  // Code of the newest entry, 0 when the list is empty.
  int32_t LastCode() const;

 private:
  std::vector<Entry> entries_;  // oldest first
};

}  // namespace ql
