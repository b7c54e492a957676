// The 3270 data-stream engine on arbitrary host records, in its test
// emulation on the fake kernel. The first byte chooses the profile and
// settings (bit 0 the printer, bit 1 a Fujitsu model with its order set,
// bit 2 FDS mode, bit 3 double-byte characters on code page 939, bit 4
// screen-size switching on a 43-row model, bit 5 binary addressing, bit 6
// the data-stream trace); the second seeds the points at which the rest is
// split into records. After every record the presentation space must be
// sound: a current partition, the buffer address and the cursor inside it,
// fields sorted inside it, and no block to the host beyond the outbound
// buffer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "testengine.h"

namespace {

using ql::ibm3270::Engine;
using ql::ibm3270::OutboundBuffer;
using ql::ibm3270::test::EngineSession;

[[noreturn]] void Fail(const char* what) {
  std::fputs(what, stderr);
  std::fputc('\n', stderr);
  abort();
}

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

void Check(const EngineSession& session) {
  const Engine& engine = session.Engine();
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
  if (engine.ParserState() != Engine::kStateCommand) Fail("a record ended outside the command state");
  for (const auto& block : session.kernel.sends) {
    if (block.size() > OutboundBuffer::kCapacity) Fail("a block beyond the outbound buffer");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t settings = data[0];
  uint32_t seed = data[1] | 0x100u;
  EngineSession session(settings & 0x01 ? ql::ibm3270::test::PrinterDescriptor()
                                        : ql::ibm3270::test::DisplayDescriptor());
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
