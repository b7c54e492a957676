// A test emulation holding one T27 store configured with the T27's
// options, opened on the display kernel through EmulationHarness with the
// display keeping its field lists, so that the store runs against the real
// display model. The store's tests and its fuzz target drive it by calls
// and compare the display's cells and fields with the store after each
// step.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "emulbase/emulwrapperbase.h"
#include "emulbase/moduledescriptor.h"
#include "t27store/screenbuffer.h"
#include "testing/emulationharness.h"

namespace ql::t27::test {

class TestT27Emulation final : public EmulWrapperBase {
 public:
  explicit TestT27Emulation(EmulSession& session);

  void Reset(uint64_t, uint64_t, uint64_t) override {}
  void ClearScreen(uint64_t, uint64_t, uint64_t) override {}
  void Notify(int32_t) override {}
  void SetDefaults(uint64_t, uint64_t, uint64_t) override {}
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t*, uint64_t) override {}
  void Save(const char16_t*) override {}
  bool HasChanged() override { return false; }
  // The store laid out as one page of 24 x 80.
  void Start() override;
  // Each character of the host's text written through the current window;
  // with writesRuns, as much of it at once as WriteRun takes and the rest
  // a character at a time, as the module writes it.
  void WriteText(const char16_t* text, int32_t count) override;
  bool writesRuns = false;
  // What each character of the host's text answered, and where it came
  // from, in order.
  std::vector<std::pair<int32_t, int32_t>> writes;

  BlockScreenBuffer& Store() { return store_; }
  // The store configured again with the options: a text mode of the
  // window's rows plus a status row, a memory of `pages` pages of the
  // window's rows, blank in the default attribute, one window over it,
  // current, showing page 1.
  void Layout(const BlockStoreOptions& options, int32_t windowRows, int32_t columns, int32_t pages);
  // The pages that hold forms (the module's page table).
  std::set<int32_t> formsPages;

 private:
  BlockScreenBuffer store_;
};

const EmModuleDescriptor& Descriptor();

// A session of the test emulation, the display keeping fields.
class T27Session {
 public:
  T27Session();
  // A session of a module the caller keeps (a fuzz target makes one per
  // input), laid out again once the display keeps fields.
  explicit T27Session(EmulModule& module);

  testing::EmulationHarness& Harness() { return harness_; }
  TestT27Emulation& Emulation() { return static_cast<TestT27Emulation&>(harness_.Emulation()); }
  BlockScreenBuffer& Store() { return Emulation().Store(); }
  BlockWindow& Window() { return *Store().CurrentWindow(); }
  BlockMemory& Memory() { return *Store().Memory(); }
  void Layout(const BlockStoreOptions& options, int32_t windowRows, int32_t columns, int32_t pages) {
    Emulation().Layout(options, windowRows, columns, pages);
  }

 private:
  testing::EmulationHarness harness_;
};

// A field of the page from a memory position to the last cell before the
// next field start (or the end position; the memory's end when its row is
// -1), its cells marked and their protected bits derived, the field before
// it ending before it: in the list and the display model as a field
// definition leaves them.
BlockField* PlaceField(BlockMemory& memory, int32_t page, int32_t row, int32_t column, uint32_t flags,
                       const CellAttr& colour = kBlankAttr, CellPosition end = {-1, -1});

// Empty when the display shows what the store holds: the cells of the
// current window (when visible, and unless the display is frozen) equal
// the memory band it shows, the display shows the fields of the window's
// page, and its field list holds one field at each start of a field of
// that page it was told of (page-relative rows, in order) with the display
// flags of a store field there, and at a start of fields it was never told
// of (silent ones) a field or none. Else what differs first.
std::string Disagreement(const testing::EmulationHarness& harness, const BlockScreenBuffer& store);
inline std::string Disagreement(T27Session& session) { return Disagreement(session.Harness(), session.Store()); }

}  // namespace ql::t27::test
