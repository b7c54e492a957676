#include "emulbase/sequencecollector.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "emulbase/sequencebuilder.h"
#include "emulbase/sequenceindex.h"

namespace ql::emulation::test {

namespace {

using ql::kSeqHandlerBase;

// Patterns of the shapes terminals use: numbers with and without a private
// marker, a literal digit beside a number, sub-parameters, an intermediate,
// a character parameter, a text and single controls.
constexpr ql::SequencePattern kPatterns[] = {
    {"LF", 1},
    {"ESC 7", 2},
    {"CSI ?* Pm H", 3},
    {"CSI Pn ; Pn r", 4},
    {"CSI Pm: m", 5},
    {"CSI Pm: Pc m", 6},
    {"CSI 5 i", 7},
    {"CSI Pn i", 8},
    {"CSI ?* Pm h", 9},
    {"CSI > Pm c", 10},
    {"CSI Pn SP q", 11},
    {"ESC ( Pc", 12},
    {"OSC Pt BEL", 13},
    {"CSI = Pm m", 14},
    {"ESC # 8", 15},
};

// The same without the sequence that has a digit of its own ("CSI 5 i"):
// numbers then begin alike after CSI, and the index has the shapes of
// those sequences.
constexpr ql::SequencePattern kShapedPatterns[] = {
    {"LF", 1},           {"ESC 7", 2},          {"CSI ?* Pm H", 3}, {"CSI Pn ; Pn r", 4},   {"CSI Pm: m", 5},
    {"CSI Pm: Pc m", 6}, {"CSI Pn i", 8},       {"CSI ?* Pm h", 9}, {"CSI > Pm c", 10},     {"CSI Pn SP q", 11},
    {"ESC ( Pc", 12},    {"OSC Pt BEL", 13},    {"CSI = Pm m", 14}, {"ESC # 8", 15},
};

// What the collector holds: where the walk stands and what a control
// function would read.
struct Collected {
  uint32_t list;
  std::u16string sequence;
  int32_t count;
  std::vector<uint16_t> values;
  uint32_t given;
  uint32_t joined;
  char16_t privateMarker;
  std::u16string intermediates;
  std::vector<std::vector<int32_t>> records;

  bool operator==(const Collected&) const = default;
};

Collected Read(const SequenceCollector& collector) {
  const ControlParameters& p = collector.Parameters();
  Collected collected{collector.ListIndex(), std::u16string(collector.Sequence()), p.count,
                      {p.values, p.values + p.count}, p.given, p.joined, p.privateMarker,
                      std::u16string(p.intermediates, p.intermediates + p.intermediateCount), {}};
  for (const SequenceParam& record : p.records)
    collected.records.push_back({record.start, record.length, record.kind, record.kind == ql::kSeqText ? 0 : record.value});
  return collected;
}

std::string Describe(const Collected& c) {
  std::string text = "list " + std::to_string(c.list) + ", " + std::to_string(c.sequence.size()) + " kept, numbers";
  for (uint16_t value : c.values) text += " " + std::to_string(value);
  text += ", given " + std::to_string(c.given) + ", marker " + std::to_string(c.privateMarker) + ", records";
  for (const auto& record : c.records) text += " {" + std::to_string(record[0]) + "," + std::to_string(record[1]) + "}";
  return text;
}

// Parameters: whether empty numbers count, and whether the table has a
// digit of its own after CSI (else the index has shapes for it).
class PlainSequences : public ::testing::TestWithParam<std::tuple<bool, bool>> {
 protected:
  void SetUp() override {
    using Patterns = std::span<const ql::SequencePattern>;
    UseTable(std::get<1>(GetParam()) ? Patterns(kPatterns) : Patterns(kShapedPatterns));
  }

  // The table built from `patterns`, its index and the printable range.
  void UseTable(std::span<const ql::SequencePattern> patterns) {
    const ql::SequenceBuild build = ql::BuildSequenceTable(patterns);
    ASSERT_EQ(build.error, "");
    entries_ = build.entries;
    index_ = SequenceIndex(entries_, std::get<0>(GetParam()));
    printable_ = ql::PrintableRange(0x20, 0x7E);
  }

  // With the table's index, or (walking its lists alone, the reference
  // every quicker step is held to) without it.
  void Open(SequenceCollector& collector, bool indexed = true) const {
    collector.SetAllowEmptyParameters(std::get<0>(GetParam()));
    collector.SetTable(entries_, &printable_, indexed ? &index_ : nullptr);
    collector.SetMode(mode_);
  }

  // The bytes taken at once, as the session takes them (a sequence of the
  // shapes' form whole where the filter allows, else by Feed), and what the
  // collector holds then; the filter told to the collector beforehand when
  // `noted`.
  std::pair<size_t, Collected> Fed(std::string_view input, const ql::PrintableTable* passes, bool noted) const {
    SequenceCollector collector;
    Open(collector);
    if (noted) collector.NoteFilter(passes);
    return {TakeAtOnce(collector, input, passes).bytes, Read(collector)};
  }

  // The session's way with bytes and no sequence begun: the bytes taken,
  // and whether whole as TakeShaped or TakePlain take them (ended by
  // EndTaken).
  struct Taken {
    size_t bytes;
    bool whole;
  };
  static Taken TakeAtOnce(SequenceCollector& collector, std::string_view input, const ql::PrintableTable* passes) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(input.data());
    if (collector.TakesShaped(passes)) {
      const size_t taken = collector.TakeShaped(bytes, input.size());
      if (taken > 0) {
        // Its handler is given the record Parameters() reads.
        EXPECT_EQ(&collector.TakenParameters(), &collector.Parameters());
        return {taken, true};
      }
    }
    if (!input.empty() && (!passes || (*passes)[bytes[0]])) {
      if (const size_t taken = collector.TakePlain(bytes, input.size(), passes); taken > 0) {
        EXPECT_EQ(&collector.TakenParameters(), &collector.Parameters());
        return {taken, true};
      }
    }
    return {collector.Feed(bytes, input.size(), passes), false};
  }

  // The same bytes a character at a time, up to the end of the sequence or
  // the first byte the filter does not pass.
  std::pair<size_t, Collected> Stepped(std::string_view input, const ql::PrintableTable* passes,
                                       bool indexed = true) const {
    SequenceCollector collector;
    Open(collector, indexed);
    size_t taken = 0;
    while (taken < input.size()) {
      const auto c = static_cast<uint8_t>(input[taken]);
      if (passes && !(*passes)[c]) break;
      collector.Step(c);
      ++taken;
      if (collector.ListIndex() == 0 || collector.ListIndex() >= kSeqHandlerBase) break;
    }
    return {taken, Read(collector)};
  }

  std::vector<SequenceEntry> entries_;
  SequenceIndex index_;
  ql::PrintableTable printable_{};
  int32_t mode_ = ql::kSequenceModeShowCharacter;
};

// Every sequence, whether it is taken in one pass or walked, leaves the
// collector as the walk a character at a time does: the same bytes taken,
// the same list, parameters, marker and collected characters.
TEST_P(PlainSequences, TakenWholeTheyLeaveWhatTheWalkOfEachCharacterLeaves) {
  const std::vector<std::string> inputs = {
      "\n", "\x1b" "7", "\x1b[H", "\x1b[12;34H", "\x1b[;5H", "\x1b[5;H", "\x1b[;H", "\x1b[?1;2H", "\x1b[??3H",
      "\x1b[65535;65536H", "\x1b[99999999999H", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22H",
      "\x1b[3;20r", "\x1b[3r", "\x1b[0;1;31m", "\x1b[m", "\x1b[38:5:1m", "\x1b[1;38:2::1:2:3m", "\x1b[1;4xm",
      "\x1b[5i", "\x1b[55i", "\x1b[6i", "\x1b[?25h", "\x1b[?h", "\x1b[>0c", "\x1b[=1;2m", "\x1b[3 q", "\x1b(B",
      "\x1b]0;title\x07", "\x1b#8", "\x1b[12", "\x1b[1;2", "\x1b[1;2Z", "\x1bQ", "\x1b[1\n2H", "\x9b" "12;1H",
      "\x1b[" + std::string(70, '1') + "H",
      // Up to and past the count of numbers a shape holds, and cut short
      // at each kind of place.
      "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15m", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16m",
      "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20m", "\x1b[", "\x1b[?", "\x1b[12;", "\x1b[12;x",
      "\x1b[?25;1h", "\x1b[?1;2H", "\x1b[>5c", "\x1b[>c", "\x1b[1;H", "\x1b[12;34;56r", "\x1b[0123456;0000001H",
      "\x1b[12\x1b[H", "\x1b[1;2\x7fH", "\x1b[<1H", "\x1b[==1m", "\x1b[1;Hr", "\x1b[1;;2r",
  };
  const ql::PrintableTable noSeven = [] {
    ql::PrintableTable table{};
    table.fill(1);
    table['7'] = 0;
    return table;
  }();
  const ql::PrintableTable noBellNorX = [] {
    ql::PrintableTable table{};
    table.fill(1);
    table['\a'] = table['x'] = 0;
    return table;
  }();
  // No filter; one that holds back a character of plain sequences, told or
  // not; one that passes every such character, told.
  const std::pair<const ql::PrintableTable*, bool> filters[] = {
      {nullptr, false}, {&noSeven, false}, {&noSeven, true}, {&noBellNorX, true}};
  // Each input also with what follows in a stream: text, or another
  // sequence.
  std::vector<std::string> streams;
  for (const std::string& input : inputs)
    for (const char* next : {"", "A", "\x1b[H"}) streams.push_back(input + next);
  for (const auto& [passes, noted] : filters) {
    for (const std::string& input : streams) {
      const auto [fedBytes, fed] = Fed(input, passes, noted);
      const auto [steppedBytes, stepped] = Stepped(input, passes);
      EXPECT_EQ(fedBytes, steppedBytes) << "input " << ::testing::PrintToString(input) << ", filter told " << noted;
      EXPECT_EQ(fed, stepped) << "input " << ::testing::PrintToString(input) << ", filter told " << noted
                              << "\n taken whole: " << Describe(fed) << "\n walked: " << Describe(stepped);
      EXPECT_EQ(Stepped(input, passes, false), Stepped(input, passes))
          << "input " << ::testing::PrintToString(input) << ": the walk of the lists and the index's steps differ";
    }
  }
}

// A sequence complete in the bytes calls its handler with its numbers;
// the next sequence starts afresh from the root.
TEST_P(PlainSequences, OneAfterAnotherEachHasItsOwnParameters) {
  SequenceCollector collector;
  Open(collector);
  const std::string input = "\x1b[?7;8H\x1b[3;20r";
  const auto* bytes = reinterpret_cast<const uint8_t*>(input.data());
  const size_t first = collector.Feed(bytes, input.size(), nullptr);
  ASSERT_EQ(first, 7u);
  EXPECT_EQ(collector.ListIndex(), kSeqHandlerBase + 3);
  EXPECT_EQ(collector.Parameters().privateMarker, u'?');
  EXPECT_EQ(collector.Parameters().Number(1), 8);
  collector.Reset();
  EXPECT_EQ(collector.Feed(bytes + first, input.size() - first, nullptr), input.size() - first);
  EXPECT_EQ(collector.ListIndex(), kSeqHandlerBase + 4);
  EXPECT_EQ(collector.Parameters().privateMarker, 0);
  EXPECT_EQ(collector.Parameters().count, 2);
  EXPECT_EQ(collector.Parameters().Number(0), 3);
  EXPECT_EQ(collector.Parameters().Number(1), 20);
  EXPECT_EQ(collector.Sequence(), u"\x1b[3;20r");
}

// Whichever way a sequence was taken and ended (taken whole, then ended as
// the session ends it; or fed and reset), the next one, whichever way it is
// taken, reads as it does from a fresh collector: no count, marker, joined
// number or record of the first is left behind.
TEST_P(PlainSequences, WhateverCameBeforeTheNextSequenceReadsAsFromAFreshCollector) {
  const std::string inputs[] = {"\x1b[?7;8H", "\x1b[5H", "\x1b[H",           "\x1b[1;38:2:1:2:3m", "\x1b[;5H",
                                "\x1b[?25h", "\x1b(B", "\x1b]0;title\x07", "\x1b[>1;2c",          "\n"};
  for (const std::string& first : inputs) {
    // Empty numbers complete a sequence only where they count.
    const uint32_t ends = Stepped(first, nullptr).second.list;
    if (ends < kSeqHandlerBase || ends == ql::kSeqNoContinuation) continue;
    for (const std::string& second : inputs) {
      SequenceCollector collector;
      Open(collector);
      const Taken taken = TakeAtOnce(collector, first, nullptr);
      ASSERT_EQ(taken.bytes, first.size()) << ::testing::PrintToString(first);
      Read(collector);  // as its handler reads it
      if (taken.whole)
        collector.EndTaken();
      else
        collector.Reset();
      const auto [steppedBytes, stepped] = Stepped(second, nullptr);
      EXPECT_EQ(TakeAtOnce(collector, second, nullptr).bytes, steppedBytes);
      EXPECT_EQ(Read(collector), stepped) << ::testing::PrintToString(first) << " then "
                                          << ::testing::PrintToString(second) << "\n read: " << Describe(Read(collector))
                                          << "\n fresh: " << Describe(stepped);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EmptyParametersAndTables, PlainSequences, ::testing::Combine(::testing::Bool(), ::testing::Bool()));

// Character parameters of the shapes character terminals use: cursor
// addresses of two characters (printable ones, controls, a literal's
// character), an attribute character after a literal that comes before it
// or after it in the list, a character before a number (after a ":" the
// number reads as joined), in every sequence mode.
constexpr ql::SequencePattern kCharacterPatterns[] = {
    {"LF", 1},           {"ESC Y Pc Pc", 2}, {"ESC 4 ( Pc", 3},   {"ESC 4 Pc", 4},   {"DLE Pc Pc", 5},
    {"ESC X Pc Pn H", 6}, {"ESC = Pc ! Pc", 7}, {"ESC ! Pc", 8},    {"ESC ! ! Pc", 9},  {"ESC [ Pn ; Pn r", 10},
    // Intermediates before and inside the sequence, a family of numbers
    // and letters after one, and a literal before a character parameter.
    {"ESC & a (Pn|{cry+-}|SP)* {CRY}", 11}, {"ESC & d s Pc", 12}, {"ESC & d Pc", 13}, {"ESC ( Pc", 14},
    {"ESC SP F", 15}, {"ESC # 8", 16}, {"ESC $ ( Pc", 17}, {"ESC [ Pn SP q", 18}, {"ESC [ SP * # % Pc", 19},
    // A control and its character, and a control alone.
    {"VT Pc", 20}, {"SO", 21},
    // Characters past the length the shortest forms' loop reads.
    {"ESC ~ Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc", 22},
};

class CharacterSequences : public PlainSequences {
 protected:
  void SetUp() override { UseTable(kCharacterPatterns); }
};

TEST_P(CharacterSequences, TakenWholeTheyLeaveWhatTheWalkOfEachCharacterLeaves) {
  using namespace std::string_literals;
  const std::vector<std::string> inputs = {
      "\x1bY!!", "\x1bY7 ", "\x1bY\x1b\x1b", "\x1bY\x85\xff", "\x1bY\x9f\x80", "\x1bY\n!", "\x1bY:!", "\x1bY!:",
      "\x1bY!", "\x1bY", "\x1b" "4@", "\x1b" "4(a", "\x1b" "4(", "\x1b" "4((", "\x1b" "4\x7f", "\x10\x01\x18", "\x10\x18\x01",
      "\x10\x7f\xa0", "\x10"s + '\0' + "!", "\x1bX:5H", "\x1bXa12H", "\x1bXaH", "\x1bX\n5H", "\x1bX5", "\x1b=a!b",
      "\x1b=!!!", "\x1b=a?b", "\x1b!a", "\x1b!!a", "\x1b!!!", "\x1b!\x1b", "\x1b[3;20r", "\x1b[3;\x1bY!!r",
      "\x1b&a0y0C", "\x1b&a12c 5R", "\x1b&aC", "\x1b&a+3r-2C", "\x1b&a0y0", "\x1b&a0y:C", "\x1b&a" + std::string(70, '1') + "C",
      "\x1b&dJ", "\x1b&d@", "\x1b&ds!", "\x1b&d", "\x1b&ds", "\x1b(B", "\x1b( ", "\x1b F", "\x1b G", "\x1b#8",
      "\x1b$(!", "\x1b$(", "\x1b[5 q", "\x1b[ q", "\x1b[ *#%!", "\x1b[ *#%", "\x1b&!", "\x1b&d\x85",
      "\x0b!", "\x0b:", "\x0b\x1b", "\x0b\n", "\x0b\x0b", "\x0b\x85", "\x0b\xff", "\x0b", "\x0e", "\x0e!",
      "\x1b~" + std::string(17, '!'), "\x1b~" + std::string(16, '!'), "\x1b~" + std::string(14, '!'),
      "\x1b~" + std::string(15, '!') + "\n!",
      // A control, a literal and a character the filter, the mode or the
      // index's checks may refuse.
      "\x1b" "4!", "\x1b" "4 ", "\x1b" "4#", "\x1b" "4\n", "\x1b" "4\x85", "\x1b" "4\x1b", "\x1b!\n", "\x1b(\x85",
  };
  const ql::PrintableTable noBang = [] {
    ql::PrintableTable table{};
    table.fill(1);
    table['!'] = 0;
    return table;
  }();
  const ql::PrintableTable noHigh = [] {
    ql::PrintableTable table{};
    table.fill(1);
    table[0x85] = table[0xff] = 0;
    return table;
  }();
  const ql::PrintableTable noSpace = [] {
    ql::PrintableTable table{};
    table.fill(1);
    table[' '] = table['#'] = 0;
    return table;
  }();
  const std::pair<const ql::PrintableTable*, bool> filters[] = {
      {nullptr, false}, {&noBang, false}, {&noBang, true}, {&noHigh, true}, {&noSpace, true}, {&noSpace, false}};
  for (const int32_t mode : {ql::kSequenceModeShowCharacter, ql::kSequenceModeRestart, ql::kSequenceModeControlsAct,
                             ql::kSequenceModeControlsSkip}) {
    mode_ = mode;
    for (const auto& [passes, noted] : filters) {
      for (const std::string& input : inputs) {
        for (const char* next : {"", "A", "\x1bY!!"}) {
          const std::string stream = input + next;
          const auto [fedBytes, fed] = Fed(stream, passes, noted);
          const auto [steppedBytes, stepped] = Stepped(stream, passes);
          EXPECT_EQ(fedBytes, steppedBytes) << "input " << ::testing::PrintToString(stream) << ", mode " << mode;
          EXPECT_EQ(fed, stepped) << "input " << ::testing::PrintToString(stream) << ", mode " << mode
                                  << ", filter told " << noted << "\n taken whole: " << Describe(fed)
                                  << "\n walked: " << Describe(stepped);
          const auto [listBytes, listed] = Stepped(stream, passes, false);
          EXPECT_EQ(listBytes, steppedBytes) << "input " << ::testing::PrintToString(stream) << ", mode " << mode;
          EXPECT_EQ(listed, stepped) << "input " << ::testing::PrintToString(stream) << ", mode " << mode
                                     << "\n the lists walked: " << Describe(listed)
                                     << "\n the index's steps: " << Describe(stepped);
        }
      }
    }
  }
}

// The mode set after the filter is noted decides a control as a character
// parameter as it does when set first: held, the control is left to the
// walk; otherwise the sequence takes it.
TEST_P(CharacterSequences, AModeSetAfterTheFilterIsNotedDecidesAsTheWalkDoes) {
  const ql::PrintableTable noBang = [] {
    ql::PrintableTable table{};
    table.fill(1);
    table['!'] = 0;
    return table;
  }();
  SequenceCollector collector;
  Open(collector);
  collector.NoteFilter(&noBang);
  for (const int32_t mode : {ql::kSequenceModeControlsAct, ql::kSequenceModeShowCharacter, ql::kSequenceModeControlsSkip,
                             ql::kSequenceModeRestart}) {
    collector.SetMode(mode);
    mode_ = mode;
    for (const std::string_view input : {"\x1b" "4\n", "\x0b\n", "\x1bY\n\n", "\x1b" "4a"}) {
      collector.Reset();
      const size_t fedBytes = TakeAtOnce(collector, input, &noBang).bytes;
      const Collected fed = Read(collector);
      const auto [steppedBytes, stepped] = Stepped(input, &noBang);
      EXPECT_EQ(fedBytes, steppedBytes) << "input " << ::testing::PrintToString(input) << ", mode " << mode;
      EXPECT_EQ(fed, stepped) << "input " << ::testing::PrintToString(input) << ", mode " << mode
                              << "\n taken whole: " << Describe(fed) << "\n walked: " << Describe(stepped);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EmptyParameters, CharacterSequences, ::testing::Combine(::testing::Bool(), ::testing::Values(false)));

// ESC [ sequences whose digits are the table's own literals (a fixed-width
// address, a digit before a character parameter) beside ESC [ and a final
// alone: no shape holds numbers, so none is taken by its shape, and each is
// taken whole as the walk takes it.
constexpr ql::SequencePattern kLiteralDigitPatterns[] = {
    {"ESC [ A", 1},
    {"ESC [ 0 {0-9} {0-9} {0-9} {0-9} {0-9} f", 2},
    {"ESC [ {0-9} {0-9} {0-9} Pc {0-9} {0-9} f", 3},
    {"ESC [ Pc Pc Pc Pc t", 4},
    {"ESC s Pc", 5},
};

class LiteralDigitSequences : public PlainSequences {
 protected:
  void SetUp() override { UseTable(kLiteralDigitPatterns); }
};

TEST_P(LiteralDigitSequences, TakenWholeTheyLeaveWhatTheWalkOfEachCharacterLeaves) {
  {
    SequenceCollector collector;
    Open(collector);
    EXPECT_FALSE(collector.TakesShaped(nullptr));
  }
  const std::vector<std::string> inputs = {
      "\x1b[A", "\x1b[001001f", "\x1b[024080f", "\x1b[12345f", "\x1b[0240", "\x1b[123!45f", "\x1b[1234t",
      "\x1b[12;4f", "\x1b[1f", "\x1b[", "\x1bsR", "\x1bs", "\x1b[A5",
  };
  const ql::PrintableTable noZero = [] {
    ql::PrintableTable table{};
    table.fill(1);
    table['0'] = 0;
    return table;
  }();
  const std::pair<const ql::PrintableTable*, bool> filters[] = {{nullptr, false}, {&noZero, false}, {&noZero, true}};
  for (const auto& [passes, noted] : filters) {
    for (const std::string& input : inputs) {
      for (const char* next : {"", "A", "\x1b[A"}) {
        const std::string stream = input + next;
        const auto [fedBytes, fed] = Fed(stream, passes, noted);
        const auto [steppedBytes, stepped] = Stepped(stream, passes);
        EXPECT_EQ(fedBytes, steppedBytes) << "input " << ::testing::PrintToString(stream);
        EXPECT_EQ(fed, stepped) << "input " << ::testing::PrintToString(stream) << ", filter told " << noted
                                << "\n taken whole: " << Describe(fed) << "\n walked: " << Describe(stepped);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EmptyParameters, LiteralDigitSequences, ::testing::Combine(::testing::Bool(), ::testing::Values(false)));

}  // namespace

}  // namespace ql::emulation::test
