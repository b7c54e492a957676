// A test emulation on the 3270 engine, in a display and a printer profile,
// opened on the fake kernel: the tests set up partitions and fields through
// the engine's operations and read cells, fields, markers, the cursor and
// the kernel messages directly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "ibm3270/engine.h"
#include "testing/fakekernel.h"

namespace ql::ibm3270::test {

class TestEngine final : public Engine {
 public:
  TestEngine(EmulSession& session, const EngineProfile& profile) : Engine(session, profile) {}

  void Reset(uint64_t, uint64_t, uint64_t) override {}
  void ClearScreen(uint64_t, uint64_t, uint64_t) override {}
  void Notify(int32_t) override {}
  void SetDefaults(uint64_t, uint64_t, uint64_t) override {}
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t*, uint64_t) override {}
  void Save(const char16_t*) override {}
  bool HasChanged() override { return false; }

  // What the profile's hooks saw.
  std::vector<const Partition*> shown;
  int32_t operatorLineChanges = 0;
  std::vector<std::string> trace;
  // Status codes drawn at once, data-mode changes, SCS elements, print
  // line lengths of the start-printer bit, prints asked for.
  std::vector<int32_t> statusShown;
  std::vector<bool> dataModes;
  std::vector<uint16_t> scs;
  std::vector<int32_t> printerStarts;
  int32_t printChecks = 0;
  // Blocks go to the file-transfer module while set.
  bool routeToTransfer = false;
  // The character-attribute store cannot be made while set.
  bool storeFails = false;

 protected:
  bool MakeCharAttrStore(Partition& partition) override {
    return !storeFails && Engine::MakeCharAttrStore(partition);
  }
};

// Units of hex bytes ("F5 C3 11").
std::vector<uint16_t> Units(std::string_view hex);

const EngineProfile& DisplayProfile();
const EngineProfile& PrinterProfile();
const EmModuleDescriptor& DisplayDescriptor();
const EmModuleDescriptor& PrinterDescriptor();

// A session of the test emulation on a 24 × 80 fake kernel, with one
// partition of the screen's size selected.
class EngineSession {
 public:
  explicit EngineSession(const EmModuleDescriptor& descriptor = DisplayDescriptor(), int32_t rows = 24,
                         int32_t columns = 80);
  // A session of a module the caller keeps, its tables compiled once for
  // many sessions (a fuzz target makes one per input).
  explicit EngineSession(EmulModule& module, int32_t rows = 24, int32_t columns = 80);
  ~EngineSession();
  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;

  TestEngine& Engine() const { return *static_cast<TestEngine*>(session->Emulation()); }
  Partition& Current() const { return *Engine().CurrentPartition(); }
  // A partition of rows × columns (capacity at least that) made current.
  Partition& Select(int32_t rows, int32_t columns, int32_t capacity = 0);
  // Start Field with the attribute byte at address (the buffer address
  // ends after it).
  void StartField(int32_t address, uint8_t attribute);
  // Start Field Extended with pairs at address.
  void StartFieldExtended(int32_t address, std::initializer_list<AttributePair> pairs);
  // A record given as hex bytes ("F5 C3 11 40 40"), through the engine's
  // record path.
  void Feed(std::string_view hex, bool hadHeader = false);
  // The bytes sent to the host so far, as hex ("88 00 04 81 FF"), and
  // forgotten.
  std::string TakeSent();
  // The characters at address, written one by one.
  void Write(int32_t address, std::initializer_list<uint16_t> characters);
  uint16_t Word0(int32_t position) const { return Current().Word0(position); }
  uint16_t Char(int32_t position) const { return Current().Character(position); }
  std::vector<int32_t> FieldAddresses() const;
  // Kernel messages with the id (arguments).
  std::vector<WPARAM> MessagesOf(uint32_t id) const;

  testing::FakeKernel kernel;
  std::optional<EmulModule> ownModule;
  EmulModule& module;
  EmulSession* session = nullptr;

 private:
  void Open(int32_t rows, int32_t columns);
};

}  // namespace ql::ibm3270::test
