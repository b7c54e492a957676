// The runs the terminal writes at once beside the same writes made one cell
// at a time, on a table of host streams: text entry as a run against each
// character put on its own, and an enhancement or line-drawing mark over
// its run against the mark made cell by cell. The screen and every cell of
// display memory must end the same.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

// The terminal with a way to put host text one character at a time, as
// the run path does when it cannot take a run.
class CellByCellTerminal : public HPEmEx {
 public:
  using HPEmEx::HPEmEx;
  void PutEachChar(std::string_view text) {
    for (const char c : text) PutChar(static_cast<char16_t>(static_cast<uint8_t>(c)));
    PlaceCursor(cursorRow_, cursorColumn_);
  }
};

CellByCellTerminal& CellByCell(TermHpHarness& hp) { return static_cast<CellByCellTerminal&>(hp.Emulation()); }

void ExpectSameMemory(const DisplayMemory& expected, const DisplayMemory& actual, const std::string& name) {
  ASSERT_EQ(expected.Columns(), actual.Columns()) << name;
  for (int32_t line = 0; line < expected.Lines(); ++line) {
    EXPECT_EQ(expected.StartColumn(line), actual.StartColumn(line)) << name << " line " << line;
    for (int32_t column = 0; column < expected.Columns(); ++column) {
      const auto where = [&] { return name + " line " + std::to_string(line) + " column " + std::to_string(column); };
      ASSERT_EQ(expected.Char(line, column), actual.Char(line, column)) << where();
      ASSERT_EQ(expected.Flags(line, column), actual.Flags(line, column)) << where();
      ASSERT_EQ(expected.FieldEnhancement(line, column), actual.FieldEnhancement(line, column)) << where();
      ASSERT_EQ(expected.Attr(line, column), actual.Attr(line, column)) << where();
    }
  }
}

void ExpectSameScreen(TermHpHarness& expected, TermHpHarness& actual, const std::string& name) {
  EXPECT_EQ(expected.Cursor(), actual.Cursor()) << name;
  for (int32_t row = 0; row < HPEm::kTextRows; ++row) {
    EXPECT_EQ(expected.Line(row), actual.Line(row)) << name << " row " << row;
    for (int32_t column = 0; column < expected.Terminal().Memory().Columns(); ++column)
      ASSERT_EQ(expected.Attr(row, column), actual.Attr(row, column)) << name << " row " << row << " column " << column;
  }
}

struct TextCase {
  const char* name;
  // Fed before the text; then the text, and a setting switched on first
  // (none when null).
  std::string prefix;
  std::string text;
  const char16_t* flagSetting = nullptr;
};

const TextCase kTextCases[] = {
    {"Plain", "", "Hello, world"},
    {"AFullLineInAnEnhancementWraps", "\x1b&dB", std::string(80, 'e') + "next"},
    {"ThroughALaterEnhancementStart", "\x1b&a5C\x1b&dJ\x1b&a0C", "abcdefghij"},
    {"AfterAGapOfCellsNeverWritten", "ab\x1b&a10C", "xyz"},
    {"OverLineDrawingCells", "\x1b&a3C\x0e\x1b&a0C", "lqkxmjtuvwn"},
    {"BlockTerminators", "", "a\x1e" "b\x1e\x1e" "c"},
    {"SpacesThatOnlyMove", "AB\r", "  CD  E", u"Spow"},
    {"AtTheMargins", "\x1b&a10C\x1b" "4\x1b&a20C\x1b" "5\r", "abcdefghijklmnopqrstuvwxyz"},
    {"RightOfTheRightMargin", "\x1b&a2y75C", "VWXYZ12"},
    {"OverwritingTheLastColumn", "\x1b&a76C", "abcdefg", u"InhEOLWrap"},
    {"WrappingOffTheLastRowScrolls", "\x1b&a23y70C", "0123456789abcdefghij"},
    {"OverTextInEnhancementRuns", "abcdefghijkl\x1b&a0y4C\x1b&dD\x1b&a0y2C", "XYZW"},
    {"WithTheDisplayOff", "\x1b&w13F", "not shown\r\nstill kept"},
};

TEST(TermHpRuns, TextAsARunEndsAsEachCharacterPutAlone) {
  for (const TextCase& c : kTextCases) {
    TermHpHarness runs(DescriptorWith<CellByCellTerminal>());
    TermHpHarness cells(DescriptorWith<CellByCellTerminal>());
    if (c.flagSetting) {
      runs.SetFlagProperty(c.flagSetting, true);
      cells.SetFlagProperty(c.flagSetting, true);
    }
    runs.Feed(c.prefix + c.text);
    cells.Feed(c.prefix);
    // The text in one go through the host path, then each piece of it
    // between controls on its own.
    std::string piece;
    for (const char ch : c.text) {
      if (ch == '\r' || ch == '\n') {
        CellByCell(cells).PutEachChar(piece);
        piece.clear();
        cells.Feed(std::string(1, ch));
      } else {
        piece += ch;
      }
    }
    CellByCell(cells).PutEachChar(piece);
    ExpectSameScreen(cells, runs, c.name);
    ExpectSameMemory(cells.Terminal().Memory(), runs.Terminal().Memory(), c.name);
  }
}

// The text the screen is sent late (runs joined across enhancements, the
// cursor placed at the next control): the host's data in one piece against
// the same data a byte at a time, whose every piece's end sends what waits.
// The screen, the cursor and display memory must end the same.
TEST(TermHpRuns, TextSentLateEndsAsTextSentAtOnce) {
  const std::string fields = "\x1b&d@" + std::string(20, 'a') + "\x1b&dB" + std::string(20, 'b') + "\x1b&dJ" +
                             std::string(20, 'c') + "\x1b&d@" + std::string(20, 'd');
  const std::pair<const char*, std::string> streams[] = {
      {"TheRepaintsFields", "\x1b&a0y0C\x1bJ\x1b&a0y0C" + fields + "\x1b&a1y0C" + fields},
      {"FieldsOnTheLastRowScroll", "\x1b&a23y0C" + fields + "more\n" + fields},
      {"AnEnhancementEndedByItsLetter", "abc\x1b&dBdef\x1b&dZghi"},
      {"TheCursorMovedBetweenRuns", "abc\x1b&dBdef\x1b&a5y10Cghi\x1b&a5y2Cjk"},
      {"AddressesRelativeToTheText", "\x1b&a3y0Cabc\x1b&dBdef\x1b&a+2Cgh\x1b&a-1r-3Cij\x1b&a+30R"},
      {"OverLineDrawingCells", "\x1b&a3C\x0e\x1b&a0Cabc\x1b&dDlqkx\x0f"},
      {"TheDisplayOffAndOn", "abc\x1b&dB\x1b&w13Fdef\x1b&dJghi\x1b&w12Fjkl"},
      {"ClearedAndRolled", "abc\x1b&dBdef\x1bJ\x1b&a2y0Cxyz\x1b&dD\x1bSuvw\x1bTrst"},
      {"InsertModeBetweenRuns", "abcdef\x1b&a0y2C\x1b&dB\x1bQxy\x1bRzz"},
      {"DisplayFunctions", "ab\x1b" "Ycd\x1b&dBef\r\x07gh\x1bZij"},
      {"SpacesThatOnlyMove", "AB\rCD\x1b&dB  EF"},
  };
  for (const auto& [name, stream] : streams) {
    TermHpHarness whole;
    TermHpHarness bytes;
    whole.Feed(stream);
    for (const char c : stream) bytes.Feed(std::string_view(&c, 1));
    ExpectSameScreen(bytes, whole, name);
    ExpectSameMemory(bytes.Terminal().Memory(), whole.Terminal().Memory(), name);
  }
}

// An enhancement or line-drawing mark as display memory defines it, one
// cell at a time: to the line's end, stopping before the next start.
int32_t MarkCellByCell(DisplayMemory& memory, int32_t line, int32_t column, uint32_t keep, uint32_t set) {
  int32_t lastText = -1;
  for (int32_t at = column; at < memory.Columns(); ++at) {
    const uint32_t flags = memory.Flags(line, at);
    if (at > column && (flags & kFlagEnhancementStart)) break;
    memory.SetFlags(line, at, (flags & keep) | set | (at == column ? kFlagEnhancementStart : 0));
    if (memory.Char(line, at) != u'\0') lastText = at;
  }
  return lastText;
}

TEST(TermHpRuns, AMarkOverItsRunEndsAsTheMarkCellByCell) {
  const std::pair<const char*, std::string> lines[] = {
      {"NeverWritten", ""},
      {"Text", "abcdefgh"},
      {"TextWithALaterStart", "abcdefgh\x1b&a0y5C\x1b&dD"},
      {"LineDrawingCells", "abc\x1b&a0y3C\x0e\x1b&a0y3Cqqqq\x0f"},
      {"FourFieldsAsTheRepaint",
       "\x1b&d@" + std::string(20, 'a') + "\x1b&dB" + std::string(20, 'b') + "\x1b&dJ" + std::string(20, 'c') +
           "\x1b&d@" + std::string(19, 'd')},
      {"AFullLine", std::string(79, 'f') + "\x1b&a0y0C"},
      // Cells and lines moved, and cells cleared, before the mark.
      {"AfterInsertAndDelete", "abcdefgh\x1b&a0y2C\x1b&dB\x1b&a0y0C\x1bQxy\x1bR\x1b&a0y5C\x1bP"},
      {"MovedDownByAnInsertedLine", "abc\x1b&a0y1C\x1b&dD\x1b&a0y0C\x1bL"},
      {"PulledUpByADeletedLine", "\r\nxyz\x1b&a1y1C\x1b&dB\x1b&a0y0C\x1bM"},
      {"ClearedToItsEnd", "abcdefgh\x1b&a0y4C\x1b&dB\x1b&a0y3C\x1bK"},
  };
  // Set over what a cell keeps: an enhancement (with the security bit),
  // and the line-drawing set on and off over the cell's enhancement.
  const std::pair<uint32_t, uint32_t> marks[] = {
      {~kEnhancementBits, 0x0A},
      {~kEnhancementBits, 0x12},
      {~kEnhancementBits, 0},
      {~(kEnhancementBits | kFlagLineDrawing), 0x04 | kFlagLineDrawing},
      {~(kEnhancementBits | kFlagLineDrawing), 0x02},
  };
  const int32_t columns[] = {0, 2, 3, 5, 6, 20, 40, 79};
  for (const auto& [name, stream] : lines) {
    TermHpHarness hp;
    hp.Feed(stream);
    for (const auto& [keep, set] : marks) {
      for (const int32_t column : columns) {
        const std::string what = std::string(name) + " set " + std::to_string(set) + " at " + std::to_string(column);
        for (const int32_t line : {0, 1}) {
          DisplayMemory cells = hp.Terminal().Memory();
          DisplayMemory run = hp.Terminal().Memory();
          const std::string marked = what + " marked on line " + std::to_string(line);
          EXPECT_EQ(run.MarkRun(line, column, keep, set), MarkCellByCell(cells, line, column, keep, set)) << marked;
          ExpectSameMemory(cells, run, marked);
        }
      }
    }
  }
}

}  // namespace
}  // namespace ql::termhp::test
