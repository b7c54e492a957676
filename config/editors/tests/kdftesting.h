// Keyboard definition files for tests: records written byte by byte (to
// make what the writer never makes: early run ends, strings with a zero in
// them, wrong headers, counts and offsets beyond the file), a keyboard
// described field by field as text, and the loading of a file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cfgeditors/keyboardmodel.h"

namespace ql::cfg::test {

class RawBytes {
 public:
  RawBytes& U8(uint32_t value);
  RawBytes& U16(uint32_t value);
  RawBytes& I16(int32_t value) { return U16(static_cast<uint16_t>(value)); }
  RawBytes& U32(uint32_t value);
  // A 16-bit length and the bytes.
  RawBytes& Str(std::string_view text);
  RawBytes& Raw(std::string_view bytes);
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// One shift run: a count and its entry.
struct RawRun {
  uint32_t count;
  std::string label;
  bool disabled = false;
  int32_t code = 0;
  uint32_t extra = 0;
};
// A key record; the alternate runs are written when alternate is not 0.
std::string RawKey(int32_t code, int32_t x, int32_t y, int32_t width, int32_t height, int32_t modifierBits,
                   int32_t alternate, const std::vector<RawRun>& runs, const std::vector<RawRun>& alternateRuns = {});
// A layout record with no named values and the keys' records.
std::string RawLayout(std::string_view name, int32_t labelSize, const std::vector<std::string>& keys);
std::string RawKeyboard(std::string_view name, const std::vector<std::string>& layouts);
// A file of keyboard records each under its directory name: the header,
// the records, then the directory.
std::string RawFile(const std::vector<std::pair<std::string, std::string>>& keyboards, uint16_t magic = 0x2270,
                    uint16_t version = 103);

// Every field of the keyboard, a line a layout and two a key.
std::string Describe(const KbKeyboard& keyboard);
// Fails with the first line of Describe that differs.
void ExpectSameKeyboard(const KbKeyboard& actual, const KbKeyboard& expected);

// KbHdr::Load of the file at the path, read as the editor reads it; 1 when
// it cannot be opened.
int LoadFile(const std::string& path, std::string_view entry, KbKeyboard& keyboard);

}  // namespace ql::cfg::test
