// The code pages of a 3270 engine: the current and alternate host code
// pages, the graphic character set id of the primary one, the single-byte
// maps between host bytes and the PC code page, and the lookup arrays that
// carry the double-byte characters and the current code page's Unicode.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace ql::ibm3270 {

// The double-byte lookup arrays; the single-byte part (0-255) of host to
// Unicode and its inverse follow the current code page.
struct CodeTables {
  std::array<uint16_t, 65536> hostToShiftJis;
  std::array<uint16_t, 65536> shiftJisToHost;
  std::array<uint16_t, 65536> hostToUnicode;
  std::array<uint16_t, 65536> unicodeToHost;
};

class CodePageState {
 public:
  // The alternate code page of the primary one, the double-byte lookup
  // arrays (with doubleByte, for a Japanese current code page) and the
  // current code page's maps.
  void Build(int32_t primaryCodePage, bool doubleByte);
  // The single-byte maps of a code page; loading the primary one takes its
  // graphic character set id.
  void Load(int32_t codePage, int32_t primaryCodePage);

  int32_t Current() const { return current_; }
  void SetCurrent(int32_t codePage) { current_ = codePage; }
  int32_t Alternate() const { return alternate_; }
  // 0 until the primary code page is loaded.
  int32_t Gcsgid() const { return gcsgid_; }
  // Null until the tables are first built or loaded.
  const CodeTables* Tables() const { return tables_.get(); }
  // Counts the builds and loads, so that what is derived from the tables
  // knows when to derive it again.
  uint32_t Generation() const { return generation_; }
  const std::array<uint8_t, 256>& HostToPc() const { return hostToPc_; }
  const std::array<uint8_t, 256>& PcToHost() const { return pcToHost_; }

 private:
  void EnsureTables();

  int32_t current_ = 37;
  int32_t alternate_ = 0;
  int32_t gcsgid_ = 0;
  std::unique_ptr<CodeTables> tables_;
  uint32_t generation_ = 0;
  std::array<uint8_t, 256> hostToPc_{};
  std::array<uint8_t, 256> pcToHost_{};
};

}  // namespace ql::ibm3270
