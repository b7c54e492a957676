// Keyboard definition files (".kdf"): where the editor finds them, and the
// writer that makes them (the reader is KbHdr::Load).
//
// A file is little-endian without padding: a header (magic 0x2270, version
// 103, the directory's offset and its entry count), the directory (each
// entry a keyboard record's offset and the keyboard's name), and keyboard
// records: a layout count, the name and the layouts; a layout its name,
// three texts, label size, a second number, named values and keys; a key
// its code, position, size, modifier bits, alternate code, a byte, and the
// shift runs of its normal entries (then of its alternate entries when the
// alternate code is not 0). A string is a 16-bit length and its bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cfgeditors/keyboardmodel.h"

namespace ql::cfg {

inline constexpr uint16_t kKdfMagic = 0x2270;
inline constexpr uint16_t kKdfVersion = 103;

// The PC keyboard's file when the Keyboard setting is empty, and the
// directory entry of the PC keyboard in any PC file.
inline constexpr char16_t kDefaultPcKeyboardFile[] = u"at102";
inline constexpr char kPcKeyboardEntry[] = "pc";

// "<folder>/<name>.kdf": a name that is a path from the root is kept as it
// is, an empty folder gives the name alone (the current directory).
std::u16string KdfFileName(std::u16string_view kdfPath, std::u16string_view name);
// The PC keyboard's file of a Keyboard setting (at102 when it is empty).
std::u16string PcKdfFileName(std::u16string_view kdfPath, std::u16string_view keyboard);

// A file opened for binary reading, closed with the handle; null when it
// cannot be opened.
using KdfStream = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
KdfStream OpenKdfFile(std::u16string_view path);

// A value that a file cannot hold: its message says which and where.
class KdfWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes keyboards as a file that KbHdr::Load reads back field for field:
// each key's entries as shift runs in their normal form (equal neighbours
// joined, the counts adding up to eight), its alternate entries only when
// it has an alternate code. Numbers stored in 16 bits take -32768 to 32767
// (counts and lengths up to 65535, bytes up to 255); others throw
// KdfWriteError.
class KdfWriter {
 public:
  // The keyboard under a directory name of its own (its record keeps the
  // keyboard's name); the writer refers to it until Bytes.
  void Add(std::string entryName, const KbKeyboard& keyboard);
  // The whole file.
  std::string Bytes() const;

 private:
  struct Entry {
    std::string name;
    const KbKeyboard* keyboard;
  };
  std::vector<Entry> entries_;
};

}  // namespace ql::cfg
