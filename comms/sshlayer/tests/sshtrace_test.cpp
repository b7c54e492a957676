// The trace texts of the SSH layer: blocks and hexadecimal dumps.
#include <gtest/gtest.h>

#include "sshlayer/sshtrace.h"

namespace ql::sshlayer::test {

namespace {

TEST(SshTraceTest, BlockFramesItsLinesBetweenRules) {
  ql::SshTraceBlock block("Disconnected", "\n");
  block.Line("StatusCode     : ", "0").Line("Description    : ", "done");
  const std::string rule(56, '-');
  EXPECT_EQ(block.Text(), rule + "\nDisconnected\nStatusCode     : 0\nDescription    : done\n" + rule + "\n");
  // Opening() holds the first rule, the title and the lines so far, so adding the closing rule
  // gives the whole text.
  EXPECT_EQ(block.Opening() + block.Rule(), block.Text());
}

TEST(SshTraceTest, HexDumpOfTwentyBytesHasAShortPaddedSecondLine) {
  std::vector<uint8_t> bytes;
  for (uint8_t i = 0; i < 20; ++i) bytes.push_back(static_cast<uint8_t>(0x3C + i));
  // A control character, shown as 07 among the hex digits and as a dot in the text column.
  bytes[1] = 0x07;
  const std::vector<std::string> lines = ql::HexDumpLines(bytes.data(), bytes.size(), "\r\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "0000: 3c 07 3e 3f 40 41 42 43  44 45 46 47 48 49 4a 4b   <.>?@ABCDEFGHIJK\r\n");
  // Four bytes are missing from the first half and eight from the second. Each is replaced by
  // three spaces, plus the gap between the halves, so the text column lines up with the line
  // above.
  EXPECT_EQ(lines[1], "0010: 4c 4d 4e 4f " + std::string(4 * 3, ' ') + " " + std::string(8 * 3, ' ') + "  LMNO\r\n");
  EXPECT_TRUE(ql::HexDumpLines(bytes.data(), 0, "\n").empty());
}

}  // namespace

}  // namespace ql::sshlayer::test
