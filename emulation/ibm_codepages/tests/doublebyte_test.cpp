#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ibmcodepages/doublebyte.h"

namespace ql::ibmcodepages::test {
namespace {

TEST(JapaneseDoubleByteTable, IsSortedWithinTheDoubleByteRange) {
  const auto table = JapaneseDoubleByteTable();
  ASSERT_GT(table.size(), 7000u);
  EXPECT_TRUE(std::is_sorted(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.host < b.host; }));
  for (const auto& entry : table) {
    EXPECT_GE(entry.host >> 8, 0x40);
    EXPECT_GE(entry.host & 0xFF, 0x40);
    EXPECT_NE(entry.unicode, 0);
    if (entry.shiftJis) {
      EXPECT_GE(entry.shiftJis, 0x8140);
    }
  }
}

TEST(JapaneseDoubleByteTable, HoldsThePublishedPairs) {
  struct Pair {
    uint16_t host;
    char16_t unicode;
    uint16_t shiftJis;
  };
  const Pair pairs[] = {{0x4040, 0x3000, 0x8140}, {0x4344, 0x3001, 0x8141},
                        {0x4581, 0x8C37, 0x924A}};
  const auto table = JapaneseDoubleByteTable();
  for (const auto& pair : pairs) {
    const auto found = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.host == pair.host; });
    ASSERT_NE(found, table.end()) << std::hex << pair.host;
    EXPECT_EQ(found->unicode, pair.unicode) << std::hex << pair.host;
    EXPECT_EQ(found->shiftJis, pair.shiftJis) << std::hex << pair.host;
  }
}

// Every character and every Shift-JIS code belongs to one host code, so the
// lookup arrays built from the table are inverse to each other.
TEST(JapaneseDoubleByteTable, MapsEachCharacterAndShiftJisCodeOnce) {
  std::set<char16_t> characters;
  std::set<uint16_t> shiftJis;
  for (const auto& entry : JapaneseDoubleByteTable()) {
    EXPECT_TRUE(characters.insert(entry.unicode).second) << std::hex << entry.host;
    if (entry.shiftJis) {
      EXPECT_TRUE(shiftJis.insert(entry.shiftJis).second) << std::hex << entry.host;
    }
  }
}

}  // namespace
}  // namespace ql::ibmcodepages::test
