#include "emulbase/sequenceindex.h"

#include <gtest/gtest.h>

#include <vector>

#include "emulbase/moduletables.h"
#include "emulbase/sequencebuilder.h"
#include "tiny/tinyemulation.h"

namespace ql::emulation::test {

namespace {

using ql::kSeqAny;
using ql::kSeqHandlerBase;
using ql::kSeqLiteral;
using ql::kSeqNoContinuation;
using ql::kSeqNumber;
using ql::kSeqText;
using ql::SequenceFlags;

bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }

// The first entry of the list the character matches, walking it; any
// characters take it when `anyTakes`.
uint16_t Walk(const std::vector<SequenceEntry>& entries, uint32_t list, uint32_t c, bool allowEmpty, bool anyTakes) {
  for (const SequenceEntry& entry : ql::SequenceList(entries, list)) {
    bool matches = false;
    switch (entry.Kind()) {
      case kSeqLiteral:
        matches = entry.character == c;
        break;
      case kSeqAny:
        matches = anyTakes;
        break;
      case kSeqText:
        matches = true;
        break;
      default:
        matches =
            IsDigit(c) || (allowEmpty && entry.Next() < kSeqHandlerBase && ql::FindLiteral(entries, entry.Next(), c));
        break;
    }
    if (entry.Next() != kSeqNoContinuation && matches) return static_cast<uint16_t>(&entry - entries.data());
  }
  return SequenceIndex::kNoEntry;
}

// What the index answers, completed as the collector completes it.
uint16_t Indexed(const SequenceIndex& index, uint32_t list, uint8_t c, bool anyTakes) {
  uint16_t first = index.FirstMatch(list, c);
  const uint16_t any = index.FirstAny(list);
  if (any < first && anyTakes) first = any;
  return first;
}

void ExpectIndexAgreesWithWalk(const std::vector<SequenceEntry>& entries) {
  for (bool allowEmpty : {false, true}) {
    const SequenceIndex index(entries, allowEmpty);
    uint32_t list = 0;
    while (list < entries.size()) {
      ASSERT_TRUE(index.Covers(list)) << list;
      for (uint32_t c = 0; c < 256; ++c)
        for (bool anyTakes : {false, true})
          ASSERT_EQ(Indexed(index, list, static_cast<uint8_t>(c), anyTakes),
                    Walk(entries, list, c, allowEmpty, anyTakes))
              << "list " << list << ", character " << c;
      list += static_cast<uint32_t>(ql::SequenceList(entries, list).size());
    }
  }
}

TEST(SequenceIndex, AgreesWithAWalkOfEveryListOfTheTinyTables) {
  const ql::ModuleTables tables(ql::tiny::Descriptor());
  ASSERT_EQ(tables.Error(), "");
  for (const ql::CompiledSequenceTable& table : tables.Sequences()) ExpectIndexAgreesWithWalk(table.entries);
}

// Entries in an order the builder never writes: any character and text
// before literals, a number whose empty form leads to a literal, and an
// entry that leads nowhere.
TEST(SequenceIndex, AgreesWithAWalkOfAHandWrittenTable) {
  const std::vector<SequenceEntry> entries = {
      {0xFF, SequenceFlags(kSeqAny, false, kSeqHandlerBase + 1)},
      {u'a', SequenceFlags(kSeqLiteral, false, kSeqHandlerBase + 2)},
      {u'b', SequenceFlags(kSeqLiteral, false, kSeqNoContinuation)},
      {0xFE, SequenceFlags(kSeqNumber, false, 6)},
      {0xFF, SequenceFlags(kSeqText, false, kSeqHandlerBase + 3)},
      {u'c', SequenceFlags(kSeqLiteral, true, kSeqHandlerBase + 4)},
      {u';', SequenceFlags(kSeqLiteral, false, 3)},
      {u'H', SequenceFlags(kSeqLiteral, true, kSeqHandlerBase + 5)},
  };
  ExpectIndexAgreesWithWalk(entries);
}

TEST(SequenceIndex, ATableTooLargeIsNotIndexed) {
  const std::vector<SequenceEntry> entries(SequenceIndex::kNoEntry,
                                           {u'x', SequenceFlags(kSeqLiteral, true, kSeqHandlerBase)});
  EXPECT_FALSE(SequenceIndex(entries, true).Covers(0));
}

// A list runs from its first entry through the one marked last; a list
// whose last entry is missing runs to the table's end, and one that starts
// beyond the table is empty.
// A shape tells the handler of a sequence by its marker, count of numbers
// and final character, and the list before that character: only where every
// digit begins a number alike (a digit of its own, as in CSI 5 i, leaves the
// numbers of that place to the walk) and only for the counts the patterns
// take. Where digits are the table's own literals no shape holds numbers.
TEST(SequenceIndex, ShapesTellTheSequencesWhoseDigitsBeginNumbersAlike) {
  const ql::SequencePattern alike[] = {{"CSI Pm H", 1}, {"CSI ? Pm h", 2}, {"CSI Pn ; Pn r", 3}, {"CSI Pn SP q", 4}, {"CSI s", 5}};
  const ql::SequencePattern ownDigit[] = {{"CSI Pm H", 1}, {"CSI 5 i", 2}, {"CSI Pn i", 3}};
  const ql::SequencePattern noCsi[] = {{"ESC 7", 1}, {"ESC # 8", 2}};
  // Digits as the table's own literals, as in a fixed-width address.
  const ql::SequencePattern literalDigits[] = {{"CSI A", 1}, {"CSI {0-9} {0-9} f", 2}};
  const ql::SequenceBuild built[] = {ql::BuildSequenceTable(alike), ql::BuildSequenceTable(ownDigit),
                                     ql::BuildSequenceTable(noCsi), ql::BuildSequenceTable(literalDigits)};
  for (const ql::SequenceBuild& build : built) ASSERT_EQ(build.error, "");
  auto handler = [](const SequenceIndex& index, uint32_t marker, uint32_t numbers, char final) -> int32_t {
    const uint32_t shape = index.Shapes()[SequenceIndex::ShapeSlot(marker, numbers, static_cast<uint8_t>(final))];
    return shape ? static_cast<int32_t>(SequenceIndex::ShapeHandler(shape)) : -1;
  };
  for (bool allowEmpty : {false, true}) {
    const SequenceIndex index(built[0].entries, allowEmpty);
    ASSERT_NE(index.Shapes(), nullptr);
    EXPECT_EQ(handler(index, 0, 0, 's'), 5);
    EXPECT_EQ(handler(index, 0, 1, 'H'), 1);
    EXPECT_EQ(handler(index, 0, 2, 'H'), 1);
    EXPECT_EQ(handler(index, 0, 15, 'H'), 1);
    EXPECT_EQ(handler(index, 4, 1, 'h'), 2);  // "?"
    EXPECT_EQ(handler(index, 4, 1, 'H'), -1);
    EXPECT_EQ(handler(index, 0, 2, 'r'), 3);
    EXPECT_EQ(handler(index, 0, 1, 'r'), -1);
    EXPECT_EQ(handler(index, 0, 3, 'r'), -1);
    EXPECT_EQ(handler(index, 0, 1, 'q'), -1);  // it has an intermediate
    EXPECT_EQ(handler(index, 1, 1, 'H'), -1);  // "<"
    EXPECT_TRUE(index.ShapesHoldNumbers());

    const SequenceIndex own(built[1].entries, allowEmpty);
    ASSERT_NE(own.Shapes(), nullptr);
    EXPECT_EQ(handler(own, 0, 1, 'H'), -1);
    EXPECT_EQ(handler(own, 0, 1, 'i'), -1);
    EXPECT_FALSE(own.ShapesHoldNumbers());

    EXPECT_EQ(SequenceIndex(built[2].entries, allowEmpty).Shapes(), nullptr);

    const SequenceIndex literal(built[3].entries, allowEmpty);
    ASSERT_NE(literal.Shapes(), nullptr);
    EXPECT_EQ(handler(literal, 0, 0, 'A'), 1);
    EXPECT_EQ(handler(literal, 0, 1, 'f'), -1);
    EXPECT_FALSE(literal.ShapesHoldNumbers());
  }
}

TEST(SequenceList, RunsThroughTheEntryMarkedLast) {
  const std::vector<SequenceEntry> entries = {
      {u'a', SequenceFlags(kSeqLiteral, false, kSeqHandlerBase)},
      {u'b', SequenceFlags(kSeqLiteral, true, kSeqHandlerBase)},
      {u'c', SequenceFlags(kSeqLiteral, true, kSeqHandlerBase)},
      {0xFE, SequenceFlags(kSeqNumber, false, 0)},
      {u'd', SequenceFlags(kSeqLiteral, false, kSeqHandlerBase)},
  };
  struct Case {
    size_t first;
    size_t size;
  };
  for (const Case& c : {Case{0, 2}, Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{4, 1}, Case{5, 0}, Case{9, 0}}) {
    const std::span<const SequenceEntry> list = ql::SequenceList(entries, c.first);
    EXPECT_EQ(list.size(), c.size) << "list at " << c.first;
    if (!list.empty()) {
      EXPECT_EQ(list.data(), &entries[c.first]) << "list at " << c.first;
    }
  }
  EXPECT_EQ(ql::FindLiteral(entries, 0, u'b'), &entries[1]);
  EXPECT_EQ(ql::FindLiteral(entries, 0, u'c'), nullptr);
  EXPECT_EQ(ql::FindLiteral(entries, 3, u'd'), &entries[4]);
  EXPECT_EQ(ql::FindLiteral(entries, 3, 0xFE), nullptr);
}

}  // namespace

}  // namespace ql::emulation::test
