#include "emulbase/sequenceindex.h"

#include <gtest/gtest.h>

#include <vector>

#include "emulbase/moduletables.h"
#include "emulbase/sequencebuilder.h"
#include "tinyemulation.h"

namespace {

using ql::kSeqAny;
using ql::kSeqHandlerBase;
using ql::kSeqLiteral;
using ql::kSeqNoContinuation;
using ql::kSeqNumber;
using ql::kSeqText;
using ql::SequenceFlags;

bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }

bool ListHasLiteral(const std::vector<SequenceEntry>& entries, uint32_t list, uint32_t c) {
  for (size_t i = list; i < entries.size(); ++i) {
    if (entries[i].Kind() == kSeqLiteral && entries[i].character == c) return true;
    if (entries[i].IsLast()) break;
  }
  return false;
}

// The first entry of the list the character matches, walking it; any
// characters take it when `anyTakes`.
uint16_t Walk(const std::vector<SequenceEntry>& entries, uint32_t list, uint32_t c, bool allowEmpty, bool anyTakes) {
  for (size_t i = list; i < entries.size(); ++i) {
    const SequenceEntry& entry = entries[i];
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
            IsDigit(c) || (allowEmpty && entry.Next() < kSeqHandlerBase && ListHasLiteral(entries, entry.Next(), c));
        break;
    }
    if (entry.Next() != kSeqNoContinuation && matches) return static_cast<uint16_t>(i);
    if (entry.IsLast()) break;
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
      while (!entries[list].IsLast()) ++list;
      ++list;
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

}  // namespace
