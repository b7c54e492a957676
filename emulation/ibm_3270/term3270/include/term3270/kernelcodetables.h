// The code tables the kernel asks the display for (kEmMsgKernelCodeTables):
// host codes to PC (Shift JIS) codes, to Unicode and to ANSI, and back, for
// the primary code page and, on a Japanese double-byte page, its double-byte
// characters. Made at the first request and again at each, dropped when the
// session stops.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "api/emulationmessages.h"
#include "ibm3270/codepagerecords.h"

namespace ql::ibm3270 {

class KernelCodeTables {
 public:
  // Every table zeroed and filled from the code page (none: its tables stay
  // zero) and, with `japaneseDoubleByte`, from the Japanese double-byte
  // characters.
  void Build(const CodePageRecord* page, bool japaneseDoubleByte);
  void Free();
  // The record's tables; the double-byte ones only for a Japanese code
  // page. Valid until the next Build or Free.
  void Describe(KernelCodeTablesRecord& record, bool japanese) const;

 private:
  using CodeTable = std::array<uint16_t, 65536>;
  std::unique_ptr<CodeTable> hostToPc_;
  std::unique_ptr<CodeTable> pcToHost_;
  std::unique_ptr<CodeTable> hostToUnicode_;
  std::unique_ptr<CodeTable> unicodeToHost_;
  std::array<uint8_t, 256> hostToAnsi_{};
  std::array<uint8_t, 256> ansiToHost_{};
};

}  // namespace ql::ibm3270
