// The sequence collector on arbitrary bytes with the VT engine's tables:
// from every place in the bytes, a fresh collector fed the rest at once
// (which takes a sequence of the common form by its shape, or any other
// plain sequence in one pass) must take the same bytes and hold the same
// list, parameters, marker, intermediates and collected characters as one
// stepped a character at a time, and that one as one without the table's
// index, which walks the lists alone. The first byte chooses
// the table (bit 0: the VT52 one), whether empty numbers count (bit 1) and
// whether a filter holds back the byte given by the second byte (bit 2),
// and whether the collector fed at once was told the filter beforehand
// (bit 3), so that a filter passing every character of a plain sequence is
// not looked up in its one pass.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "emulbase/moduletables.h"
#include "emulbase/sequencecollector.h"
#include "fuzzfail.h"
#include "vtengine/vtmodule.h"
#include "vtengine/vtstandard.h"

namespace ql::fuzz {

namespace {

const ql::vt::VtProfile kStandard = ql::vt::StandardProfile();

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
  const auto& table = tables.Sequences()[std::min<size_t>(data[0] & 1, tables.Sequences().size() - 1)];
  const bool allowEmpty = (data[0] & 2) != 0;
  const SequenceIndex index(table.entries, allowEmpty);
  ql::PrintableTable filter{};
  filter.fill(1);
  filter[data[1]] = 0;
  const ql::PrintableTable* passes = (data[0] & 4) ? &filter : nullptr;

  static SequenceCollector fed;
  static SequenceCollector stepped;
  static SequenceCollector listed;
  for (SequenceCollector* collector : {&fed, &stepped, &listed}) {
    // The table first: the collectors outlive the index of the last input.
    collector->SetTable(table.entries, &table.printable, collector == &listed ? nullptr : &index);
    collector->SetAllowEmptyParameters(allowEmpty);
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
