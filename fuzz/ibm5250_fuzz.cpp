// The 5250 display on arbitrary host records, entering as the telnet
// module hands them over: term5250's packet entry on the display kernel.
// The first byte chooses the settings (bit 0 the double-byte 5555-C01 on
// code page 930, bit 1 the Query extensions, bit 2 the classic status row,
// bit 3 the smallest record buffer, bit 4 the TN5250 log to a scratch
// file); the second seeds the record lengths,
// the operation codes and the points at which each record is split into
// pieces. Every record is framed (length, 12 A0, the variable header) and
// its body taken from the rest of the input; now and then a piece arrives
// with another packet status, or a record's length field lies. After every
// record the receive state must be back to 0, the buffer address and the
// cursor inside the table, the screen one row more than the host's,
// every reply sent a whole TN5250 record, and no log line left in memory
// (none collected at all with the log off).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzzfail.h"
#include "scratchfile.h"
#include "term5250/term5250em.h"
#include "term5250/term5250module.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::ibm5250::PresentationTable;
using ql::ibm5250::Term5250Em;

void CheckReplies(const std::string& sent) {
  size_t at = 0;
  while (at < sent.size()) {
    if (at + 6 > sent.size()) Fail("a reply shorter than its frame");
    const size_t length = static_cast<uint8_t>(sent[at]) << 8 | static_cast<uint8_t>(sent[at + 1]);
    if (length < 6 || at + length > sent.size()) Fail("a reply whose length is not its own");
    if (static_cast<uint8_t>(sent[at + 2]) != 0x12 || static_cast<uint8_t>(sent[at + 3]) != 0xA0) {
      Fail("a reply without its record type");
    }
    at += length;
  }
}

void Check(Term5250Em& em, const ql::testing::EmulationHarness& harness) {
  if (em.ReceiveStateNumber() != 0) Fail("a receive state left over after the record");
  const PresentationTable& table = em.Table();
  if (table.Size() > 27 * 132) Fail("a screen larger than the table");
  if (table.GetAddress() >= PresentationTable::kEntries) Fail("the buffer address outside the table");
  if (em.CursorRow() < 0 || em.CursorRow() >= em.Rows() || em.CursorColumn() < 0 || em.CursorColumn() >= em.Columns()) {
    Fail("the cursor outside the screen");
  }
  if (harness.Rows() != em.Rows() + 1) Fail("no status row under the screen");
  CheckReplies(harness.Sent());
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t settings = data[0];
  uint32_t seed = data[1] | 0x100u;
  static EmulModule module(ql::ibm5250::Term5250Descriptor());
  ql::testing::EmulationHarness harness(module);
  auto& em = static_cast<Term5250Em&>(harness.Emulation());
  auto& s = em.Settings5250();
  if (settings & 0x01) {
    s.Model = 64;
    s.DBCSPrimaryCodePage = 930;
  }
  s.EnableExtensions = (settings & 0x02) != 0;
  s.OriginalFormatStatus = (settings & 0x04) != 0;
  s.MaxPacketSize = (settings & 0x08) ? 1 : 4;
  static const ScratchFile logFile("term5250.log");
  const bool logOn = (settings & 0x10) != 0;
  if (logOn) logFile.Write(nullptr, 0);
  s.TN5250Log = logOn;
  s.cfgLogFile = logFile.Path();
  em.ApplySettings();
  em.Reset(0, 0, 0);
  std::span<const uint8_t> rest(data + 2, size - 2);
  std::vector<uint8_t> record;
  while (!rest.empty()) {
    seed = seed * 1103515245u + 12345u;
    const size_t body = std::min<size_t>(rest.size(), (seed >> 16) % 700);
    const size_t length = body + 10;
    record.assign({static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length), 0x12, 0xA0, 0, 0, 4, 0, 0,
                   static_cast<uint8_t>((seed >> 8) % 14)});
    // Now and then the length field claims more, or less, than the record.
    if ((seed & 0x0F) == 1) record[0] = static_cast<uint8_t>(seed >> 24);
    if ((seed & 0x0F) == 2) record[1] = static_cast<uint8_t>(seed >> 20);
    record.insert(record.end(), rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(body));
    rest = rest.subspan(body);
    size_t at = 0;
    while (at < record.size()) {
      seed = seed * 1103515245u + 12345u;
      const size_t piece = std::min<size_t>(record.size() - at, 1 + (seed >> 16) % 300);
      const bool last = at + piece == record.size();
      int32_t status = last ? 2 : 1;
      if (!last && (seed & 0xFF) == 7) status = 3;
      harness.Session().ReceivePacket(record.data() + at, static_cast<uint32_t>(piece), status);
      at += piece;
    }
    // Every record end writes out what the record logged.
    if (!em.Log().Lines().empty()) Fail(logOn ? "log lines kept after the record" : "log lines with the log off");
    if (seed & 0x40) em.PeriodicNotify(4, 0, 0);
    if ((seed & 0x380) == 0x80) em.Notify(3);
    Check(em, harness);
    harness.Kernel().ClearMessages();
    harness.Kernel().sent.clear();
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
