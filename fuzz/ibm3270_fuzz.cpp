// The 3270 display on arbitrary host data, entering as the kernel hands it
// over: term3270's packet entry on the display kernel, the data split into
// packets of statuses 1 to 3 (record pieces, record ends, mode packets and
// operator messages), so that mode-switch headers, NVT and SSCP-LU text
// and data chains all come by. The first byte chooses the settings (bit 0
// clear; bit 1 double-byte characters on code page 930, bit 2 a Fujitsu
// model with its order set, bit 3 screen-size switching on a 43-row model,
// bit 4 extended attributes on the 62 x 160 model, bit 5 the session left
// in NVT mode); the second seeds the points at which the rest is split and
// the status of each packet. After every packet the presentation space must
// be sound: a current partition, the buffer address and the cursor inside
// it, fields sorted inside it, and a display of the screen's rows and the
// status row; and a redraw of the whole viewport must draw what a
// reference redraw worked out one cell at a time draws.
//
// With bit 0 of the first byte set, the 3287 printer's profile of the
// engine takes the data as records instead (bit 1 a Fujitsu model with its
// order set, bit 2 FDS mode, bit 3 double-byte characters on code page 939,
// bit 5 binary addressing, bit 6 the data-stream trace), with the same
// checks and no block to the host beyond the outbound buffer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "fuzzfail.h"
#include "referenceredraw.h"
#include "term3270/em3270.h"
#include "term3270/term3270module.h"
#include "testengine.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::ibm3270::Engine;
using ql::ibm3270::OutboundBuffer;
using ql::ibm3270::test::EngineSession;

void Choose(Engine& engine, uint8_t settings) {
  auto& values = engine.Settings();
  if (settings & 0x02) {
    values.modelNumber = 9;
    values.fujitsuOrderSet = 2;
  }
  values.fdsMode = (settings & 0x04) != 0;
  if (settings & 0x08) {
    values.doubleByteEnabled = true;
    values.primaryCodePage = 939;
    engine.SetCurrentCodePage(939);
    engine.BuildCodePageTables();
  }
  if (settings & 0x10) {
    values.screenSizeSwitching = true;
    values.modelNumber = 2;
  }
  if ((settings & 0x20) && engine.CurrentPartition()) {
    ql::ibm3270::Partition& partition = *engine.CurrentPartition();
    partition.addressingMode = 1;
    engine.SelectGeometry(partition, partition.rows, partition.columns);
  }
  values.dataStreamTrace = (settings & 0x40) != 0;
}

// The presentation space of either profile.
void CheckSpace(const Engine& engine) {
  const ql::ibm3270::Partition* partition = engine.CurrentPartition();
  if (!partition) Fail("no current partition");
  const int32_t count = engine.PositionCount();
  if (count > partition->Capacity()) Fail("more positions than the buffer holds");
  if (count > 0 && (engine.BufferAddress() < 0 || engine.BufferAddress() >= count)) Fail("buffer address outside");
  if (partition->cursor < 0 || (count > 0 && partition->cursor >= count)) Fail("cursor outside");
  for (size_t i = 0; i < partition->fields.size(); ++i) {
    const int32_t address = partition->fields[i].address;
    if (address < 0 || address >= partition->Capacity()) Fail("a field outside the buffer");
    if (i > 0 && partition->fields[i - 1].address >= address) Fail("fields out of order");
  }
}

void Check(const EngineSession& session) {
  const Engine& engine = session.Engine();
  CheckSpace(engine);
  if (engine.ParserState() != Engine::kStateCommand) Fail("a record ended outside the command state");
  for (const auto& block : session.kernel.sends) {
    if (block.size() > OutboundBuffer::kCapacity) Fail("a block beyond the outbound buffer");
  }
}


void ChooseDisplay(ql::ibm3270::Em3270& display, uint8_t settings) {
  ql::ibm3270::Term3270Settings& values = display.Settings3270();
  if (settings & 0x02) {
    values.DBCSEnabled = true;
    values.DBCSPrimaryCodePage = 930;
  }
  if (settings & 0x04) values.Personality = 9;
  if (settings & 0x08) {
    values.ScreenSizeSwitching = true;
    values.Personality = 2;
  }
  if (settings & 0x10) {
    values.ExtendedAttributes = true;
    values.Personality = ql::ibm3270::kModelDynamic;
  }
  display.ApplyProperties();
}

// Packet statuses by the seed: mostly record pieces and ends, now and then
// a mode packet, rarely a status the display ignores.
int32_t PacketStatus(uint32_t seed) {
  switch ((seed >> 8) % 16) {
    case 0: return 0;
    case 1: return 3;
    case 2: return 4;
    default: return (seed >> 12) % 2 ? 2 : 1;
  }
}

int Display(const uint8_t* data, size_t size) {
  const uint8_t settings = data[0];
  uint32_t seed = data[1] | 0x100u;
  // The module's tables are compiled once; each input has a session of
  // its own.
  static EmulModule module(ql::ibm3270::Term3270Descriptor());
  ql::testing::EmulationHarness harness(module);
  auto& display = static_cast<ql::ibm3270::Em3270&>(harness.Emulation());
  ChooseDisplay(display, settings);
  const uint8_t start3270[] = {0x40, 0x04};
  if (!(settings & 0x20)) harness.Session().ReceivePacket(start3270, sizeof start3270, 3);
  std::span<const uint8_t> rest(data + 2, size - 2);
  while (!rest.empty()) {
    seed = seed * 1103515245u + 12345u;
    const size_t length = std::min<size_t>(rest.size(), 1 + (seed >> 16) % 64);
    harness.Session().ReceivePacket(rest.data(), static_cast<uint32_t>(length), PacketStatus(seed));
    rest = rest.subspan(length);
    CheckSpace(display);
    if (harness.Rows() != display.ScreenRows() + 1) Fail("the display is not the screen and its status row");
    display.RefreshDisplay(true);
    const std::string differences = ql::ibm3270::test::DifferencesFromReferenceRedraw(display, harness);
    if (!differences.empty()) Fail(("the redraw differs from the reference redraw:\n" + differences).c_str());
    harness.Kernel().messages.clear();
    harness.Kernel().sent.clear();
  }
  return 0;
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t settings = data[0];
  if (!(settings & 0x01)) return Display(data, size);
  uint32_t seed = data[1] | 0x100u;
  static EmulModule printer(ql::ibm3270::test::PrinterDescriptor());
  EngineSession session(printer);
  Choose(session.Engine(), settings);
  std::vector<uint16_t> units(data + 2, data + size);
  std::span<const uint16_t> rest(units);
  while (!rest.empty()) {
    seed = seed * 1103515245u + 12345u;
    const size_t length = std::min<size_t>(rest.size(), 1 + (seed >> 16) % 64);
    session.Engine().ProcessRecord(rest.first(length), (seed & 0x8000) != 0);
    rest = rest.subspan(length);
    Check(session);
    session.kernel.sends.clear();
    session.kernel.sent.clear();
    session.kernel.messages.clear();
    session.kernel.fieldMessages.clear();
    session.Engine().trace.clear();
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
