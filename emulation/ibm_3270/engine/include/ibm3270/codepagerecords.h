// The host code pages the 3270 engine knows: for each, the Windows
// identifier of the same EBCDIC set, the graphic character set id that the
// Character Sets query reply reports, and its single-byte table.
#pragma once

#include <cstdint>
#include <span>

#include "ibmcodepages/singlebyte.h"

namespace ql::ibm3270 {

struct CodePageRecord {
  int32_t hostCodePage;
  int32_t windowsCodePage;
  int32_t gcsgid;
  const ibmcodepages::SingleByteTable* table;
};

// The 37 records.
std::span<const CodePageRecord> CodePageRecords();
// Null for an unknown code page.
const CodePageRecord* FindCodePageRecord(int32_t hostCodePage);

// The Japanese code pages whose double-byte characters the engine builds.
bool IsJapaneseCodePage(int32_t codePage);
// The alternate code page of a primary one: 100930 for 930 and 932, 100939
// for 939, else 0.
int32_t AlternateCodePage(int32_t primary);

}  // namespace ql::ibm3270
