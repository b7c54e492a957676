// The 3287 printer on arbitrary host data, entering as the comms module
// hands it over: prt3287's packet entry on the display kernel, the data
// split into packets of flags 0 to 4 (record pieces, record ends, messages
// of the comms module and flags it does not know), so that indicator
// headers, indicator messages, SCS and 3270 records all come by. The first
// byte chooses the settings (bit 0 start in SCS data, bit 1 a flush
// countdown of one second, bit 2 a packet a record with an indicator header
// of the byte that follows); the second seeds the points at which the rest
// is split, the flag of each packet and the timer ticks and notifications
// between them. After every packet the printer must be sound: a record
// within its bound, a current partition with the buffer address inside
// it, and the status screen of 14 rows.
#include <cstdint>
#include <span>
#include <vector>

#include "fuzzfail.h"
#include "prt3287/em3287.h"
#include "prt3287/prt3287module.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::ibm3270::Em3287;

int32_t PacketFlag(uint32_t seed) {
  switch ((seed >> 8) % 16) {
    case 0: return 0;
    case 1: return 3;
    case 2: return 4;
    default: return (seed >> 12) % 2 ? 2 : 1;
  }
}

void Check(const Em3287& printer, const ql::testing::EmulationHarness& harness) {
  if (printer.BufferedElements() > Em3287::kMaxRecordElements) Fail("a record beyond its bound");
  const ql::ibm3270::Partition* partition = printer.CurrentPartition();
  if (!partition) Fail("no current partition");
  const int32_t count = printer.PositionCount();
  if (count > 0 && (printer.BufferAddress() < 0 || printer.BufferAddress() >= count)) Fail("buffer address outside");
  if (harness.Rows() != Em3287::kStatusRows) Fail("the status screen changed its size");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t settings = data[0];
  uint32_t seed = data[1] | 0x100u;
  static EmulModule module(ql::ibm3270::Prt3287Descriptor());
  ql::testing::EmulationHarness harness(module);
  auto& printer = static_cast<Em3287&>(harness.Emulation());
  printer.PrinterSettings().scsMode = (settings & 0x01) != 0;
  printer.PrinterSettings().timeOut = (settings & 0x02) ? 1 : 0;
  printer.Reset(0, 0, 0);
  std::span<const uint8_t> rest(data + 2, size - 2);
  std::vector<uint8_t> packet;
  while (!rest.empty()) {
    seed = seed * 1103515245u + 12345u;
    const size_t length = std::min<size_t>(rest.size(), 1 + (seed >> 16) % 64);
    packet.assign(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(length));
    rest = rest.subspan(length);
    if ((settings & 0x04) && (seed & 0x10) && !rest.empty()) {
      const uint8_t header[] = {0xFF, static_cast<uint8_t>(rest.front() % 10), 0x00, 0x00};
      packet.insert(packet.begin(), std::begin(header), std::end(header));
      rest = rest.subspan(1);
    }
    harness.Session().ReceivePacket(packet.data(), static_cast<uint32_t>(packet.size()), PacketFlag(seed));
    if (seed & 0x20) printer.OnTimerTick();
    if (seed & 0x40) printer.PeriodicNotify(4, 0, 0);
    Check(printer, harness);
    harness.Kernel().messages.clear();
    harness.Kernel().sent.clear();
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
