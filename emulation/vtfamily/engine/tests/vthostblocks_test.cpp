// Host data in blocks of any size: a stream leaves the screen, the cursor,
// the engine's attribute and pending wrap and what went to the host as it
// leaves them in one block, whether each sequence lies whole in a block
// (taken in one pass) or spans blocks (walked a character at a time), and
// whatever the lengths of the text runs between sequences.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "emulbase/emulmodule.h"
#include "vtharness.h"

namespace ql::vt::test {
namespace {

struct BlockCase {
  const char* name;
  std::string input;
};

std::ostream& operator<<(std::ostream& out, const BlockCase& c) { return out << c.name; }

// Everything the stream can have changed, as text that a failing
// comparison shows line by line.
std::string Outcome(ql::testing::EmulationHarness& session) {
  const auto& engine = static_cast<const VTEx&>(session.Emulation());
  std::string text;
  char cell[48];
  for (int32_t row = 0; row < session.Rows(); ++row) {
    text += session.Line(row) + "\n";
    for (int32_t column = 0; column < session.Columns(); ++column) {
      const CellAttr a = session.Attr(row, column);
      std::snprintf(cell, sizeof cell, " %x/%x/%x", a.flags, a.colour1, a.colour2);
      text += cell;
    }
    text += "\n";
  }
  const auto [cursorRow, cursorColumn] = session.Cursor();
  const CellAttr a = engine.Attribute();
  std::snprintf(cell, sizeof cell, "cursor %d,%d attribute %x/%x/%x wrap %d bells %d\n", cursorRow, cursorColumn,
                a.flags, a.colour1, a.colour2, engine.WrapPending() ? 1 : 0, session.Bells());
  return text + cell + "sent " + ::testing::PrintToString(session.Sent());
}

class VtHostBlocks : public ::testing::TestWithParam<BlockCase> {
 protected:
  static ql::EmulModule& Module() {
    static ql::EmulModule module(VtModuleDescriptor<kTestProfile>());
    return module;
  }

  // The stream in blocks of `size` bytes (0: one block).
  static std::string FedInBlocks(const std::string& input, size_t size) {
    ql::testing::EmulationHarness session(Module());
    if (size == 0) {
      session.Feed(input);
    } else {
      for (size_t at = 0; at < input.size(); at += size) session.Feed(std::string_view(input).substr(at, size));
    }
    return Outcome(session);
  }
};

TEST_P(VtHostBlocks, LeaveWhatTheStreamLeavesInOneBlock) {
  const std::string& input = GetParam().input;
  const std::string whole = FedInBlocks(input, 0);
  for (const size_t size : {1, 2, 3, 5, 7, 11})
    EXPECT_EQ(FedInBlocks(input, size), whole) << "in blocks of " << size << " bytes";
}

std::string ManyNumbers(int count, char final) {
  std::string sequence = "\x1b[";
  for (int i = 1; i <= count; ++i) sequence += std::to_string(i % 8 + 30) + (i < count ? ";" : "");
  return sequence + final;
}

// Words of one to thirteen characters, each in its own colour, some with a
// character beyond ASCII at a different place.
std::string ShortRuns() {
  std::string input;
  for (int length = 1; length <= 13; ++length) {
    input += "\x1b[3" + std::to_string(length % 8) + "m";
    std::string word(static_cast<size_t>(length), static_cast<char>('a' + length));
    if (length % 3 == 0) word[static_cast<size_t>(length / 2)] = '\xe9';
    if (length % 4 == 0) word[static_cast<size_t>(length - 1)] = '\xa8';
    input += word + "\x1b[m ";
  }
  return input;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, VtHostBlocks,
    ::testing::Values(
        BlockCase{"CursorAddressing", "\x1b[5;10HA\x1b[;3HB\x1b[7HC\x1b[HD\x1b[24;80HE\x1b[2;2H"},
        BlockCase{"NumbersBeyondTheScreenAndSixteenBits", "\x1b[99999;70000HF\x1b[0;0HG\x1b[65535;65536HH"},
        BlockCase{"SgrColoursAndResets", "\x1b[1;31mred\x1b[0m \x1b[4;42mu\x1b[m\x1b[;5mblink\x1b[7;22;27mx"},
        BlockCase{"SgrSubParametersAndExtendedColours",
                  "\x1b[38:5:196mx\x1b[38;5;46;1my\x1b[48;2;1;2;3mz\x1b[4:3mw\x1b[1;38:2::1:2:3;4mv"},
        BlockCase{"MoreNumbersThanAreKept", ManyNumbers(25, 'm') + "x" + ManyNumbers(22, 'H') + "y"},
        BlockCase{"PrivateMarkers", "\x1b[?7l" + std::string(90, 'w') + "\x1b[?7h\x1b[?25l\x1b[?25h\x1b[>c\x1b[?6n"},
        BlockCase{"Intermediates", "\x1b[2 q\x1b(0lqk\x1b(B\x1b)0\x0eqq\x0f\x1b#6wide\x1b[3;1H\x1b#3tall"},
        BlockCase{"ControlsInsideSequences", "\x1b[1\n2HA\x1b[3\r;4HB\x1b[1\b;5HC\x1b[2\x07;6HD\x1b[\t7HE"},
        BlockCase{"CancelAndSubstitute", "\x1b[1;3\x18mA\x1b[4\x1a" "B\x1b\x18" "C\x1b[?\x1a" "D"},
        BlockCase{"EightBitIntroducers", "\x9b" "3;3HZ\x9b" "1m\x9b" "6n"},
        BlockCase{"EraseInLineAndDisplay",
                  "line one\r\nline two\r\nline three\x1b[1;3H\x1b[K\x1b[2;4H\x1b[1K\x1b[3;5H\x1b[2K\x1b[2J\x1b[1;1Hx"},
        BlockCase{"ReportsToTheHost", "\x1b[6n\x1b[5n\x1b[c\x1b[0c\x05"},
        BlockCase{"ShortRunsBetweenSequences", ShortRuns()},
        BlockCase{"ControlStrings", "\x1b]0;title\x07" "after\x1bP1$r\x1b\\done\x1b_ignored\x1b\\end"},
        BlockCase{"BrokenSequences", "\x1b[1;2\x01Q\x1b[5\x7f" "6H\x1b[1;2;3\x1b[4mx\x1b\x1b[2Jy"},
        BlockCase{"TextAcrossTheLastColumn", "\x1b[?7h\x1b[1;75Habcdefgh\x1b[2;76H\x1b[1mabcd\x1b[me\x1b[24;79Hxyz"}));

}  // namespace
}  // namespace ql::vt::test
