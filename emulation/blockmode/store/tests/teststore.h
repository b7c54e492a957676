// A test emulation holding one block-mode store configured as the Tandem
// 6530 configures it, opened on the display kernel through EmulationHarness
// so that the store runs against the real display model. Host text is
// written through the store, and an attribute cell's code in unformatted
// read-back is 0x40 plus the low five bits of its attribute's flags. The store's tests,
// its fuzz target and its benchmark drive it by calls and compare what the
// display shows with the memory after each step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "blockstore/screenbuffer.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/moduledescriptor.h"
#include "testing/emulationharness.h"

namespace ql::block::test {

class TestStoreEmulation final : public EmulWrapperBase {
 public:
  explicit TestStoreEmulation(EmulSession& session);

  void Reset(uint64_t, uint64_t, uint64_t) override {}
  void ClearScreen(uint64_t, uint64_t, uint64_t) override {}
  void Notify(int32_t) override {}
  void SetDefaults(uint64_t, uint64_t, uint64_t) override {}
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t*, uint64_t) override {}
  void Save(const char16_t*) override {}
  bool HasChanged() override { return false; }
  // The store configured and laid out 24 x 80.
  void Start() override;
  // Each character of the host's text written through the store.
  void WriteText(const char16_t* text, int32_t count) override;

  BlockScreenBuffer& Store() { return store_; }
  // What each character of the host's text answered, and where it came
  // from, in order.
  std::vector<std::pair<int32_t, int32_t>> writes;
  // The store configured again with the options: a text mode of the window's
  // rows plus a status row, a memory of memoryRows x columns, blank, and one
  // window over its first rows, current, page key 1.
  void Layout(const BlockStoreOptions& options, int32_t windowRows, int32_t columns, int32_t memoryRows);

 private:
  BlockScreenBuffer store_;
};

const EmModuleDescriptor& Descriptor();

// A session of the test emulation.
class StoreSession {
 public:
  StoreSession() : harness_(Descriptor()) {}
  // Laid out 24 x 80 again with the Tandem 6530's options as `change`
  // leaves them.
  explicit StoreSession(const std::function<void(BlockStoreOptions&)>& change) : harness_(Descriptor()) {
    BlockStoreOptions options;
    change(options);
    Layout(options, 24, 80, 24);
  }
  // A session of a module the caller keeps (a fuzz target makes one per
  // input).
  explicit StoreSession(EmulModule& module) : harness_(module) {}

  testing::EmulationHarness& Harness() { return harness_; }
  TestStoreEmulation& Emulation() { return static_cast<TestStoreEmulation&>(harness_.Emulation()); }
  BlockScreenBuffer& Store() { return Emulation().Store(); }
  BlockWindow& Window() { return *Store().CurrentWindow(); }
  BlockMemory& Memory() { return *Store().Memory(); }
  void Layout(const BlockStoreOptions& options, int32_t windowRows, int32_t columns, int32_t memoryRows) {
    Emulation().Layout(options, windowRows, columns, memoryRows);
  }

 private:
  testing::EmulationHarness harness_;
};

// Empty when the display cells of the store's current window (when
// visible) equal the memory band it shows (characters and attributes) and
// every cell's protected bit follows its protecting bits; else what differs
// first. An emulation module's tests check the store it holds with it.
std::string Disagreement(const testing::EmulationHarness& harness, const BlockScreenBuffer& store);
inline std::string Disagreement(StoreSession& session) { return Disagreement(session.Harness(), session.Store()); }

}  // namespace ql::block::test
