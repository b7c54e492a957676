/*
 * Builds the list of supported host code pages from a compact table and answers lookups on it. The
 * records are made once, on first use, by joining each row with its single-byte table, and the
 * lookups then search them by host code page.
 */
#include "ibm3270/codepagerecords.h"

#include <algorithm>
#include <array>

namespace ql::ibm3270 {

namespace {

// One row per host code page. The table can differ from the page itself: 932 uses the table of
// 930, and 100930 shares both Windows page and table with 930.
struct RecordSource {
  int32_t hostCodePage;
  int32_t windowsCodePage;
  int32_t gcsgid;
  // The code page whose single-byte table the record uses.
  int32_t table;
};

constexpr RecordSource kSources[] = {
    {37, 37, 697, 37},          {273, 20273, 697, 273},     {277, 20277, 697, 277},     {278, 20278, 697, 278},
    {280, 20280, 697, 280},     {284, 20284, 697, 284},     {285, 20285, 697, 285},     {297, 20297, 697, 297},
    {420, 20420, 1461, 420},    {423, 20423, 218, 423},     {424, 20424, 1356, 424},    {500, 500, 697, 500},
    {833, 20833, 1173, 833},    {870, 870, 959, 870},       {871, 871, 697, 871},       {875, 875, 1514, 875},
    {880, 20880, 960, 880},     {924, 20924, 1353, 924},    {930, 930, 1172, 930},      {100930, 930, 1172, 930},
    {932, 932, 322, 930},       {939, 939, 1172, 939},      {100939, 939, 1172, 939},   {1025, 21025, 1150, 1025},
    {1026, 1026, 1152, 1026},   {1047, 1047, 697, 1047},    {1140, 1140, 695, 1140},    {1141, 1141, 695, 1141},
    {1142, 1142, 695, 1142},    {1143, 1143, 695, 1143},    {1144, 1144, 695, 1144},    {1145, 1145, 695, 1145},
    {1146, 1146, 695, 1146},    {1147, 1147, 695, 1147},    {1148, 1148, 695, 1148},    {1149, 1149, 695, 1149},
    {1155, 1155, 1378, 1155},
};
constexpr size_t kRecordCount = std::size(kSources);

}  // namespace

std::span<const CodePageRecord> CodePageRecords() {
  // A function-local static is initialised once, even with several threads, and lives until the
  // program ends, so the returned span and pointers into it stay valid.
  static const auto records = [] {
    std::array<CodePageRecord, kRecordCount> made{};
    for (size_t i = 0; i < kRecordCount; ++i) {
      const RecordSource& source = kSources[i];
      made[i] = {source.hostCodePage, source.windowsCodePage, source.gcsgid,
                 ibmcodepages::FindSingleByteTable(source.table)};
    }
    return made;
  }();
  return records;
}

// A linear search that returns null for an unlisted page, so callers have to test the result
// unless the page is known to be in the table.
const CodePageRecord* FindCodePageRecord(int32_t hostCodePage) {
  const auto records = CodePageRecords();
  const auto found = std::find_if(records.begin(), records.end(),
                                  [&](const CodePageRecord& record) { return record.hostCodePage == hostCodePage; });
  return found != records.end() ? &*found : nullptr;
}

bool IsJapaneseCodePage(int32_t codePage) {
  return codePage == 930 || codePage == 932 || codePage == 939 || codePage == 100930 || codePage == 100939;
}

// Returns 0 for pages without an alternate. Both 930 and 932 lead to 100930, and the alternates
// themselves have none.
int32_t AlternateCodePage(int32_t primary) {
  if (primary == 930 || primary == 932) return 100930;
  if (primary == 939) return 100939;
  return 0;
}

}  // namespace ql::ibm3270
