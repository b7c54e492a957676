// The host code pages of the 5250 display: the list of single-byte pages
// with their IBM character set numbers, and the two translation tables of
// the active page (host code to display character and back), with the
// Japanese double-byte characters in a double-byte model.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace ql::ibm5250 {

struct HostCodePage {
  int32_t codePage;
  // 0 for a host byte without a character.
  const std::array<char16_t, 256>* toUnicode;
  int32_t characterSet;
};

// The pages in list order; the alternates of 930 and 939 are 100930 and
// 100939.
std::span<const HostCodePage> HostCodePageList();
const HostCodePage* FindHostCodePage(int32_t codePage);
// 930, 932, 939 and their alternates.
bool IsJapaneseCodePage(int32_t codePage);
// The alternate of a primary page: 100930 for 930 and 932, 100939 for
// 939, else 0.
int32_t AlternateCodePageOf(int32_t primary);

class HostCodePageTables {
 public:
  static constexpr size_t kCodes = 65536;

  // The tables for the active page: the double-byte characters first (in a
  // double-byte model with a Japanese page), then the page's single bytes.
  // Throws std::bad_alloc when the tables cannot be made.
  void Build(int32_t activeCodePage, int32_t primaryCodePage, bool doubleByteModel);

  // Whether the active page is in the list.
  bool Active() const { return active_; }
  // The character set of the primary page as last found in the list.
  int32_t CharacterSet() const { return characterSet_; }
  // 0 when unmapped.
  uint16_t ToUnicode(uint16_t code) const { return toUnicode_.empty() ? 0 : toUnicode_[code]; }
  uint16_t ToHost(uint16_t character) const { return toHost_.empty() ? 0 : toHost_[character]; }

 private:
  void LoadSingleByte(int32_t codePage, int32_t primaryCodePage);

  std::vector<uint16_t> toUnicode_;
  std::vector<uint16_t> toHost_;
  bool active_ = false;
  int32_t characterSet_ = 0;
};

}  // namespace ql::ibm5250
