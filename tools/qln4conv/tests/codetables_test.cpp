// The Windows code-page tables against the C library's own converters, for
// every byte the code page assigns; the unassigned bytes keep their value or
// take the private-use codes of code page 1253.
#include <iconv.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "qln4conv/codetables.h"

namespace ql::charmapconv::test {
namespace {

// The character the system converter gives for one byte, none when the code
// page leaves the byte unassigned.
std::optional<uint16_t> SystemCharacter(iconv_t converter, unsigned char byte) {
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[4] = {};
  char* inPointer = in;
  char* outPointer = reinterpret_cast<char*>(out);
  size_t inLeft = 1;
  size_t outLeft = sizeof out;
  if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<size_t>(-1)) return std::nullopt;
  if (sizeof out - outLeft != 2) return std::nullopt;
  return static_cast<uint16_t>(out[0] | out[1] << 8);
}

TEST(CodeTables, WindowsCodePagesMatchTheSystemConverters) {
  struct Case {
    const char* codePage;
    TableId table;
    char selector;
  };
  const std::vector<Case> cases = {
      {"WINDOWS-1252", TableId::kWindows1252, '1'},
      {"WINDOWS-1250", TableId::kWindows1250, '2'},
      {"WINDOWS-1251", TableId::kWindows1251, 'C'},
      {"WINDOWS-1253", TableId::kWindows1253, 'g'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TableForSelector(c.selector), c.table) << c.codePage;
    const iconv_t converter = iconv_open("UTF-16LE", c.codePage);
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << c.codePage;
    const CodeTable& table = Table(c.table);
    int assigned = 0;
    for (int byte = 0; byte < 256; ++byte) {
      const auto expected = SystemCharacter(converter, static_cast<unsigned char>(byte));
      if (!expected) continue;
      ++assigned;
      EXPECT_EQ(table[byte], *expected) << c.codePage << " byte " << byte;
    }
    EXPECT_GT(assigned, 230) << c.codePage;
    iconv_close(converter);
  }
}

TEST(CodeTables, UnassignedBytesKeepTheirValueExceptInGreek) {
  EXPECT_EQ(Table(TableId::kWindows1252)[0x81], 0x81);
  EXPECT_EQ(Table(TableId::kWindows1251)[0x98], 0x98);
  EXPECT_EQ(Table(TableId::kWindows1253)[0xAA], 0xF8F9);
  EXPECT_EQ(Table(TableId::kWindows1253)[0xD2], 0xF8FA);
  EXPECT_EQ(Table(TableId::kWindows1253)[0xFF], 0xF8FB);
}

TEST(CodeTables, SelectorsOutsideTheSixSelectNothing) {
  for (const char selector : {'0', '3', 'A', 'x', ' '}) EXPECT_FALSE(TableForSelector(selector)) << selector;
  EXPECT_EQ(TableForSelector('n'), TableId::kTableN);
  EXPECT_EQ(TableForSelector('E'), TableId::kTableE);
}

}  // namespace
}  // namespace ql::charmapconv::test
