#include "display/historyrecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "historytesting.h"

namespace ql::display::test {

namespace {

using ql::history::DecodeLine;
using ql::history::EncodeLine;
using ql::history::MaxRecordWords;

struct Row {
  std::u16string chars;
  std::vector<CellAttr> attrs;

  explicit Row(std::u16string text, CellAttr attr = ql::kBlankAttr)
      : chars(std::move(text)), attrs(chars.size(), attr) {}
  int32_t Cols() const { return static_cast<int32_t>(chars.size()); }
};

std::vector<uint16_t> Encode(const Row& row, bool keepAttrs, uint8_t lineAttr = 0) {
  // The cells in blocks of their exact size, so that a read past the row's
  // end is caught.
  const std::vector<char16_t> chars(row.chars.begin(), row.chars.end());
  const std::vector<CellAttr> attrs(row.attrs);
  std::vector<uint16_t> words(MaxRecordWords(row.Cols()));
  words.resize(EncodeLine(chars.data(), attrs.data(), row.Cols(), lineAttr, keepAttrs, words.data()));
  return words;
}

Row Decode(const std::vector<uint16_t>& record, int32_t cols) {
  Row row(std::u16string(cols, u'?'));
  DecodeLine(record, row.chars.data(), row.attrs.data(), cols);
  return row;
}

TEST(HistoryRecord, EightyBlanksWithoutAttributesAreSixteenBytes) {
  EXPECT_EQ(Encode(Row(std::u16string(80, u' ')), false),
            (std::vector<uint16_t>{16, 0xE1A5, 0x40, 0x20, 3, 80, 5, 16}));
}

TEST(HistoryRecord, EightyBlanksWithTheirAttributeAreTwentySixBytes) {
  EXPECT_EQ(Encode(Row(std::u16string(80, u' ')), true),
            (std::vector<uint16_t>{26, 0xE1A5, 0, 0x20, 3, 80, 5, 2, 0, 0, 0x0F00, 80, 26}));
}

TEST(HistoryRecord, RunsOfThreeAreWrittenOutAndRunsOfFourFolded) {
  EXPECT_EQ(Encode(Row(u"aaab"), false), (std::vector<uint16_t>{18, 0xE1A5, 0x40, 'a', 'a', 'a', 'b', 5, 18}));
  EXPECT_EQ(Encode(Row(u"aaaab"), false), (std::vector<uint16_t>{18, 0xE1A5, 0x40, 'a', 3, 4, 'b', 5, 18}));
}

// Text and attribute runs that end at different cells; the attribute runs
// follow the text whatever its length.
TEST(HistoryRecord, AttributeRunsFollowTextOfAnyLength) {
  Row row(u"abbbbbc\x02");
  for (size_t cell = 4; cell < row.attrs.size(); ++cell) row.attrs[cell] = {ql::kCellWide | ql::kCellUnderline, 3, 4};
  const std::vector<uint16_t> record = Encode(row, true, 0x41);
  EXPECT_EQ(record, (std::vector<uint16_t>{42, 0xE1A5, 0x01, 'a', 'b', 3, 5, 'c', 1, 2, 5, 2, 0, 0, 0x0F00, 4, 2, 8,
                                           0x0403, 4, 42}));
  const Row decoded = Decode(record, row.Cols());
  EXPECT_EQ(decoded.chars, row.chars);
  EXPECT_EQ(decoded.attrs, row.attrs);
}

// Runs and escaped characters anywhere in a long row, at the edges of the
// stretches of plain text between them too: the row comes back as it was,
// and a run of four at the row's end is still folded.
TEST(HistoryRecord, RunsAndEscapesAnywhereInALongRowComeBack) {
  for (int32_t at = 0; at < 40; ++at) {
    SCOPED_TRACE(at);
    std::u16string text;
    for (int32_t cell = 0; cell < 40; ++cell) text += static_cast<char16_t>(u'A' + cell % 26);
    std::u16string escaped = text;
    escaped[at] = 7;
    const Row withEscape(escaped);
    EXPECT_EQ(Decode(Encode(withEscape, false), 40).chars, escaped);
    std::u16string runs = text;
    for (int32_t cell = at; cell < std::min(at + 4, 40); ++cell) runs[cell] = u'z';
    const Row withRun(runs);
    const std::vector<uint16_t> record = Encode(withRun, true);
    EXPECT_EQ(Decode(record, 40).chars, runs);
    // The head, 36 letters and the folded run, the end, one attribute run
    // and the tail.
    if (at + 4 <= 40) {
      EXPECT_EQ(record.size(), 3u + 39u + 1u + 5u + 1u) << "the run is folded";
    }
  }
  EXPECT_EQ(Encode(Row(u"abcdzzzz"), false),
            (std::vector<uint16_t>{24, 0xE1A5, 0x40, 'a', 'b', 'c', 'd', 'z', 3, 4, 5, 24}));
  EXPECT_EQ(Encode(Row(u"abc\x01"), false), (std::vector<uint16_t>{20, 0xE1A5, 0x40, 'a', 'b', 'c', 1, 1, 5, 20}));
}

TEST(HistoryRecord, ControlCharactersAreEscapedAndComeBack) {
  const Row row(std::u16string{u'x', 5, 3, 3, 3, 3, 2});
  const std::vector<uint16_t> record = Encode(row, false);
  EXPECT_EQ(record, (std::vector<uint16_t>{28, 0xE1A5, 0x40, 'x', 1, 5, 1, 3, 3, 4, 1, 2, 5, 28}));
  EXPECT_EQ(Decode(record, row.Cols()).chars, row.chars);
}

TEST(HistoryRecord, HiddenCellIsStoredAsABlankAndKeepsItsFlag) {
  Row row(u"pw");
  row.attrs[1].flags = ql::kCellHidden;
  const std::vector<uint16_t> record = Encode(row, true);
  EXPECT_EQ(record[4], u' ');
  const Row decoded = Decode(record, 2);
  EXPECT_EQ(decoded.chars, u"p ");
  EXPECT_EQ(uint32_t{decoded.attrs[1].flags}, ql::kCellHidden);
}

TEST(HistoryRecord, DoubleWidthFlagsBreakRunsAndRoundTrip) {
  Row row(u"WWWWWW");
  row.attrs[0].flags = ql::kCellDoubleWidth;
  row.attrs[1].flags = ql::kCellRightHalf;
  row.attrs[4].flags = ql::kCellContinuation;
  const Row kept = Decode(Encode(row, true), 6);
  EXPECT_EQ(kept.chars, row.chars);
  EXPECT_EQ(kept.attrs, row.attrs);
  // Without attributes the flag codes still restore bits 16 and 31.
  const Row plain = Decode(Encode(row, false), 6);
  EXPECT_EQ(uint32_t{plain.attrs[0].flags}, ql::kCellDoubleWidth);
  EXPECT_EQ(uint32_t{plain.attrs[1].flags}, ql::kCellRightHalf);
  EXPECT_EQ(uint32_t{plain.attrs[2].flags}, 0u);
  EXPECT_EQ(uint32_t{plain.attrs[4].flags}, ql::kCellContinuation);
  EXPECT_EQ(plain.attrs[3], ql::kHistoryTextAttr);
}

TEST(HistoryRecord, LineAttributeIsKeptAndItsBitSixIsTheRecordsOwn) {
  EXPECT_EQ(Encode(Row(u"a"), true, 0x43)[2], 0x03);
  EXPECT_EQ(Encode(Row(u"a"), false, 0x03)[2], 0x43);
}

TEST(HistoryRecord, AttributeRunsComeBackAndWiderReadersRepeatTheLastRun) {
  Row row(u"abcd");
  row.attrs = {{0x11, 1, 2}, {0x11, 1, 2}, {0x22, 3, 4}, {0x80000000, 5, 6}};
  const std::vector<uint16_t> record = Encode(row, true);
  const Row decoded = Decode(record, 6);
  EXPECT_EQ(decoded.chars, u"abcd  ");
  EXPECT_EQ(std::vector<CellAttr>(decoded.attrs.begin(), decoded.attrs.begin() + 4), row.attrs);
  EXPECT_EQ(decoded.attrs[5], row.attrs[3]);
  // A narrower reader takes the first cells only.
  EXPECT_EQ(Decode(record, 3).chars, u"abc");
}

TEST(HistoryRecord, WorstCaseRowFitsTheComputedSize) {
  Row row(std::u16string(600, u'\0'));
  for (int i = 0; i < 600; ++i) {
    row.chars[i] = static_cast<char16_t>(1 + i % 8);
    row.attrs[i] = {i % 2 ? ql::kCellRightHalf : ql::kCellContinuation, static_cast<uint8_t>(i), 0};
  }
  EXPECT_EQ(Encode(row, true).size(), MaxRecordWords(600));
  const Row decoded = Decode(Encode(row, true), 600);
  EXPECT_EQ(decoded.chars, row.chars);
  EXPECT_EQ(decoded.attrs, row.attrs);
}

// The record of a row built cell by cell from the record's definition: the
// flag code, the escape and the character of each cell, runs of four or more
// equal stored characters without flag codes folded, then the attribute runs.
std::vector<uint16_t> ReferenceRecord(const Row& row, bool keepAttrs, uint8_t lineAttr) {
  const auto stored = [&](int32_t cell) {
    return (row.attrs[cell].flags & ql::kCellHidden) ? u' ' : row.chars[cell];
  };
  std::vector<uint16_t> words = {0, ql::history::kRecordMark,
                                 static_cast<uint16_t>((lineAttr & ~ql::kLineNoAttributes) |
                                                       (keepAttrs ? 0 : ql::kLineNoAttributes))};
  for (int32_t cell = 0; cell < row.Cols();) {
    switch (row.attrs[cell].flags & ql::kCellRightHalf) {
      case ql::kCellDoubleWidth:
        words.push_back(ql::history::kCodeDoubleWidth);
        break;
      case ql::kCellContinuation:
        words.push_back(ql::history::kCodeContinuation);
        break;
      case ql::kCellRightHalf:
        words.push_back(ql::history::kCodeRightHalf);
        break;
    }
    const char16_t c = stored(cell);
    if (c >= 1 && c <= 8) words.push_back(ql::history::kCodeLiteral);
    words.push_back(c);
    int32_t run = 1;
    while (cell + run < row.Cols() && !(row.attrs[cell + run].flags & ql::kCellRightHalf) && stored(cell + run) == c)
      ++run;
    if (run >= 4) {
      words.push_back(ql::history::kCodeRepeat);
      words.push_back(static_cast<uint16_t>(run));
      cell += run;
    } else {
      ++cell;
    }
  }
  words.push_back(ql::history::kCodeEndOfText);
  if (keepAttrs) {
    words.push_back(ql::history::kCodeAttributes);
    for (int32_t cell = 0; cell < row.Cols();) {
      const CellAttr attr = row.attrs[cell];
      int32_t run = 1;
      while (cell + run < row.Cols() && row.attrs[cell + run] == attr) ++run;
      words.insert(words.end(),
                   {static_cast<uint16_t>(attr.flags & 0xFFFF), static_cast<uint16_t>(attr.flags >> 16),
                    static_cast<uint16_t>(attr.colour1 | (attr.colour2 << 8)), static_cast<uint16_t>(run)});
      cell += run;
    }
  }
  words.push_back(0);
  words.front() = words.back() = static_cast<uint16_t>(words.size() * 2);
  return words;
}

// Rows of every width up to past two blocks of cells and of the usual and
// largest widths, their characters drawn from a few that make runs, escapes
// and the codes' own values, at every place and across the ends of blocks;
// or text that needs no code but for the run it may end with, and that text
// with one run of four or one escaped character anywhere before that run;
// their attributes one for the row, a few runs, or with hidden cells and
// halves of wide characters. Each is encoded word for word as the definition
// says, and comes back.
TEST(HistoryRecord, EveryRowIsEncodedAsItsDefinitionSays) {
  std::mt19937 random(66);
  const std::u16string alphabet = {u'a', u'b', u' ', 1, 5, 8, 9, 0, 0xFFFF, 0xE1A5};
  std::vector<int32_t> widths;
  for (int32_t cols = 1; cols <= 70; ++cols) widths.push_back(cols);
  widths.insert(widths.end(), {80, 127, 128, 129, 132, 600, 4680});
  for (const int32_t cols : widths) {
    for (int pass = 0; pass < 18; ++pass) {
      SCOPED_TRACE(::testing::Message() << cols << " cells, pass " << pass);
      Row row(std::u16string(cols, u' '), {0x10, 7, 0});
      if (pass < 12) {
        // Runs of random lengths, long ones in the later passes.
        for (int32_t cell = 0; cell < cols;) {
          const char16_t c = alphabet[random() % (pass < 4 ? 3 : alphabet.size())];
          const int32_t run = std::min<int32_t>(cols - cell, 1 + random() % (pass % 2 ? 9 : 3));
          std::fill_n(row.chars.begin() + cell, run, c);
          cell += run;
        }
      } else {
        // Letters that never repeat, then a run of any length (none, a few
        // cells or the whole row) of any of the characters.
        const auto first = static_cast<int32_t>(random() % 26);
        for (int32_t cell = 0; cell < cols; ++cell) row.chars[cell] = static_cast<char16_t>(u'a' + (first + cell) % 26);
        const auto run = static_cast<int32_t>(random() % (pass % 3 == 0 ? cols + 1 : std::min(cols + 1, 8)));
        std::fill(row.chars.end() - run, row.chars.end(), alphabet[random() % alphabet.size()]);
        if (pass % 2 && run < cols) {
          const auto cell = static_cast<int32_t>(random() % (cols - run));
          if (pass % 4 == 1) {
            row.chars[cell] = static_cast<char16_t>(1 + random() % 8);
          } else {
            std::fill_n(row.chars.begin() + cell, std::min(4, cols - cell), u'r');
          }
        }
      }
      if ((pass >= 6 && pass < 12) || pass >= 15) {
        for (int32_t cell = 0; cell < cols; ++cell)
          if (random() % 5 == 0) row.attrs[cell] = {static_cast<uint32_t>(random() % 4), 3, 4};
      }
      if (pass >= 9 && pass < 12) {
        const uint32_t flags[] = {ql::kCellHidden, ql::kCellDoubleWidth, ql::kCellContinuation, ql::kCellRightHalf};
        for (int32_t cell = 0; cell < cols; ++cell)
          if (random() % 7 == 0) row.attrs[cell].flags |= flags[random() % 4];
      }
      for (const bool keepAttrs : {false, true}) {
        const std::vector<uint16_t> record = Encode(row, keepAttrs, 0x02);
        ASSERT_EQ(record, ReferenceRecord(row, keepAttrs, 0x02)) << "kept attributes " << keepAttrs;
        const Row decoded = Decode(record, cols);
        for (int32_t cell = 0; cell < cols; ++cell) {
          const bool hidden = row.attrs[cell].flags & ql::kCellHidden;
          ASSERT_EQ(decoded.chars[cell], hidden ? u' ' : row.chars[cell]) << "cell " << cell;
          if (keepAttrs) {
            ASSERT_EQ(decoded.attrs[cell], row.attrs[cell]) << "cell " << cell;
          }
        }
      }
    }
  }
}

// Rows in the encoder's plain form and rows that just miss it, in both forms
// of record: each is encoded word for word as the definition says, as the
// coded form (which takes any row) encodes it, and comes back.
TEST(HistoryRecord, PlainAndNearlyPlainRowsAreEncodedAsTheCodedFormDoes) {
  for (const NamedRow& named : EncoderFormRows()) {
    SCOPED_TRACE(named.name);
    Row row(named.chars);
    row.attrs = named.attrs;
    const bool oneAttribute =
        std::all_of(row.attrs.begin(), row.attrs.end(), [&](const CellAttr& attr) { return attr == row.attrs[0]; });
    for (const bool keepAttrs : {false, true}) {
      SCOPED_TRACE(keepAttrs ? "attributes kept" : "attributes not kept");
      const std::vector<uint16_t> record = Encode(row, keepAttrs, 0x02);
      std::vector<uint16_t> coded(MaxRecordWords(row.Cols()));
      coded.resize(ql::history::EncodeCodedLine(row.chars.data(), row.attrs.data(), row.Cols(), 0x02, keepAttrs,
                                                oneAttribute, coded.data()));
      ASSERT_EQ(record, coded);
      // As a full ring has it encoded: told where the run that ends the
      // row starts, which the plain form found.
      const std::u16string& chars = row.chars;
      int32_t run = 1;
      while (run < row.Cols() && chars[row.Cols() - 1 - run] == chars.back()) ++run;
      std::vector<uint16_t> told(MaxRecordWords(row.Cols()));
      told.resize(ql::history::EncodeCodedLine(chars.data(), row.attrs.data(), row.Cols(), 0x02, keepAttrs,
                                               oneAttribute, told.data(), run >= 4 ? row.Cols() - run : row.Cols()));
      ASSERT_EQ(record, told);
      ASSERT_EQ(record, ReferenceRecord(row, keepAttrs, 0x02));
      const Row decoded = Decode(record, row.Cols());
      for (int32_t cell = 0; cell < row.Cols(); ++cell) {
        const bool hidden = row.attrs[cell].flags & ql::kCellHidden;
        ASSERT_EQ(decoded.chars[cell], hidden ? u' ' : row.chars[cell]) << "cell " << cell;
      }
      if (keepAttrs) {
        ASSERT_EQ(decoded.attrs, row.attrs);
      }
    }
  }
}

// A row in one attribute but for one cell, at any place and in any byte of
// the attribute, keeps that cell's attribute as a run of its own.
TEST(HistoryRecord, OneCellInAnotherAttributeIsItsOwnRunWherever) {
  const CellAttr others[] = {{0x10, 7, 1}, {0x11, 7, 0}, {0x01000010, 7, 0}, {0x10, 6, 0}};
  for (const int32_t cols : {19, 20, 33, 80, 132}) {
    for (int32_t cell = 0; cell < cols; ++cell) {
      for (const CellAttr& other : others) {
        Row row(std::u16string(cols, u'x'), {0x10, 7, 0});
        row.attrs[cell] = other;
        ASSERT_EQ(Encode(row, true), ReferenceRecord(row, true, 0)) << cols << " cells, cell " << cell;
      }
    }
  }
}

TEST(HistoryRecord, DecodingStaysInsideMalformedRecords) {
  const std::vector<std::vector<uint16_t>> records = {
      {},
      {12, 0xE1A5, 0, 3, 0xFFFF, 12},  // a repeat with nothing before it
      {10, 0xE1A5, 0, 1, 10},          // an escape at the end
      {14, 0xE1A5, 0, 5, 2, 1, 14},    // a cut attribute run
      {8, 0xE1A5, 0, 8},               // too short
      {12, 0xE1A5, 0, 'a', 5, 10},     // lengths that disagree
  };
  for (const std::vector<uint16_t>& record : records) {
    const Row row = Decode(record, 4);
    EXPECT_EQ(row.chars.size(), 4u);
    for (char16_t c : row.chars) EXPECT_NE(c, u'?');
  }
}

}  // namespace

}  // namespace ql::display::test
