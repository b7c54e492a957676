// The sequence collector on arbitrary bytes with the VT engine's tables
// and one of the character terminals' forms: from every place in the
// bytes, a fresh collector fed the rest at once (which takes a sequence of
// the common form by its shape, or any other plain sequence in one pass)
// must take the same bytes and hold the same list, parameters, marker,
// intermediates and collected characters as one stepped a character at a
// time, and that one as one without the table's index, which walks the
// lists alone. The first byte chooses the table (bit 0: the VT52 one; bit
// 4: the character terminals' one), whether empty numbers count (bit 1)
// and whether a filter holds back the byte given by the second byte (bit
// 2), whether the collector fed at once was told the filter beforehand
// (bit 3), so that a filter passing every character of a plain sequence is
// not looked up in its one pass, and the sequence mode (bits 5-7: one
// where controls act or are passed over leaves a control to the walk).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "emulbase/moduletables.h"
#include "emulbase/sequencebuilder.h"
#include "emulbase/sequencecollector.h"
#include "fuzzfail.h"
#include "vtengine/vtmodule.h"
#include "vtengine/vtstandard.h"

namespace ql::fuzz {

namespace {

const ql::vt::VtProfile kStandard = ql::vt::StandardProfile();

// The forms the character terminals' tables give their controls: a control
// and its character, a literal and an attribute character, addresses of
// characters and of literal digits, intermediates, a family of numbers and
// letters, and controls alone.
constexpr ql::SequencePattern kCharacterPatterns[] = {
    {"ESC s Pc", 1},      {"DC3 Pc Pc", 2},   {"VT Pc", 3},         {"HT Pc", 4},
    {"ESC 6 Pc", 5},      {"ESC 0x22 Pc Pc", 6}, {"ESC `", 7},      {"DC4", 8},
    {"FS Pc", 9},         {"ESC ( Pc", 10},   {"ESC [ A", 11},      {"ESC Y Pc Pc", 12},
    {"ESC [ 0 {0-9} {0-9} {0-9} {0-9} {0-9} f", 13}, {"ESC [ {0-9} {0-9} {0-9} Pc {0-9} {0-9} f", 14},
    {"ESC & a (Pn|{cry+-}|SP)* {CRY}", 15}, {"ESC 4 ( Pc", 16}, {"ESC = Pc ! Pc", 17}, {"ESC # 8", 18},
    {"ESC SP F", 19},     {"LF", 20},
};

// The character terminals' table, compiled once.
struct CharacterTable {
  std::vector<SequenceEntry> entries;
  ql::PrintableTable printable = ql::PrintableRange(0x20, 0x7E);
};

const CharacterTable& CharacterTerminals() {
  static const CharacterTable table = [] {
    const ql::SequenceBuild build = ql::BuildSequenceTable(kCharacterPatterns);
    if (!build.error.empty()) Fail("the character terminals' table did not compile");
    return CharacterTable{build.entries};
  }();
  return table;
}

bool SameRecords(std::span<const SequenceParam> a, std::span<const SequenceParam> b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].start != b[i].start || a[i].length != b[i].length || a[i].kind != b[i].kind) return false;
    if (a[i].kind == ql::kSeqText ? std::u16string_view(a[i].text) != std::u16string_view(b[i].text)
                                  : a[i].value != b[i].value)
      return false;
  }
  return true;
}

void ExpectSame(const SequenceCollector& fed, const SequenceCollector& stepped) {
  if (fed.ListIndex() != stepped.ListIndex()) Fail("a different list");
  if (fed.Sequence() != stepped.Sequence()) Fail("different collected characters");
  const ControlParameters& a = fed.Parameters();
  const ControlParameters& b = stepped.Parameters();
  if (a.count != b.count || !std::equal(a.values, a.values + a.count, b.values)) Fail("different numbers");
  if (a.given != b.given || a.joined != b.joined) Fail("different given or joined numbers");
  if (a.privateMarker != b.privateMarker) Fail("a different private marker");
  if (a.intermediateCount != b.intermediateCount ||
      !std::equal(a.intermediates, a.intermediates + a.intermediateCount, b.intermediates))
    Fail("different intermediates");
  if (!SameRecords(a.records, b.records)) Fail("different parameter records");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const ModuleTables tables(ql::vt::VtModuleDescriptor<kStandard>());
  if (!tables.Error().empty() || tables.Sequences().empty()) Fail("the VT tables did not compile");
  const auto& vtTable = tables.Sequences()[std::min<size_t>(data[0] & 1, tables.Sequences().size() - 1)];
  const bool characterTerminals = (data[0] & 16) != 0;
  const std::span<const SequenceEntry> entries =
      characterTerminals ? std::span<const SequenceEntry>(CharacterTerminals().entries) : vtTable.entries;
  const ql::PrintableTable* printable = characterTerminals ? &CharacterTerminals().printable : &vtTable.printable;
  const bool allowEmpty = (data[0] & 2) != 0;
  const int32_t mode = (data[0] >> 5) % 6;
  const SequenceIndex index(entries, allowEmpty);
  ql::PrintableTable filter{};
  filter.fill(1);
  filter[data[1]] = 0;
  const ql::PrintableTable* passes = (data[0] & 4) ? &filter : nullptr;

  static SequenceCollector fed;
  static SequenceCollector stepped;
  static SequenceCollector listed;
  for (SequenceCollector* collector : {&fed, &stepped, &listed}) {
    // The table first: the collectors outlive the index of the last input.
    collector->SetTable(entries, printable, collector == &listed ? nullptr : &index);
    collector->SetAllowEmptyParameters(allowEmpty);
    collector->SetMode(mode);
  }
  fed.NoteFilter((data[0] & 8) ? passes : nullptr);
  const uint8_t* bytes = data + 2;
  const size_t count = size - 2;
  for (size_t at = 0; at < count;) {
    fed.Reset();
    stepped.Reset();
    listed.Reset();
    // As the session takes them: a sequence of the shapes' form whole where
    // the filter allows, any other plain sequence whole when the filter
    // passes its first byte, else by Feed.
    size_t taken = fed.TakesShaped(passes) ? fed.TakeShaped(bytes + at, count - at) : 0;
    if (taken == 0 && (!passes || (*passes)[bytes[at]])) taken = fed.TakePlain(bytes + at, count - at, passes);
    if (taken == 0) taken = fed.Feed(bytes + at, count - at, passes);
    size_t steps = 0;
    while (at + steps < count) {
      if (passes && !(*passes)[bytes[at + steps]]) break;
      stepped.Step(bytes[at + steps]);
      listed.Step(bytes[at + steps]);
      ++steps;
      if (stepped.ListIndex() == 0 || stepped.ListIndex() >= ql::kSeqHandlerBase) break;
    }
    if (taken != steps) Fail("a different count of bytes taken");
    ExpectSame(fed, stepped);
    if (listed.ListIndex() != stepped.ListIndex()) Fail("the lists walked end elsewhere than the index's steps");
    ExpectSame(listed, stepped);
    at += std::max<size_t>(taken, 1);
  }
  // The filter and the index do not outlive this input.
  fed.NoteFilter(nullptr);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
