// A 3287 printer session on the display kernel: packets as the comms
// module delivers them (bytes with their flag), the printer's object, and
// the status screen's lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "prt3287/em3287.h"
#include "testing/emulationharness.h"
#include "testing/pdftext.h"

namespace ql::ibm3270::test {

using ql::testing::PdfText;

// A printer-details block (as kernel message 4 gives it) for the device
// and output; the receiver frees it.
HGLOBAL MakePrinterDetails(std::u16string_view device, std::u16string_view output, std::u16string_view face = u"",
                           const std::vector<uint8_t>& devMode = {});
// A device mode that sets the orientation (1 portrait, 2 landscape).
std::vector<uint8_t> OrientationDevMode(int16_t orientation);

// Bytes of hex text ("F5 C3 C1").
std::string Bytes(std::string_view hex);

class PrinterSession {
 public:
  PrinterSession();
  // Kernel message 4 names this printer from now on.
  void UsePrinter(std::u16string device, std::u16string output = u"", std::vector<uint8_t> devMode = {});
  // An operator key by its emulation key id.
  void OperatorKey(int32_t key) { harness.PressKey(key); }
  // One second of the session's timers: the tick and the periodic call.
  void Tick() {
    Printer().OnTimerTick();
    Printer().PeriodicNotify(4, 0, 0);
  }

  // A packet of hex bytes with its flag (1 part, 2 end, 3 message).
  void Packet(std::string_view hex, int32_t flag);
  void RawPacket(std::string_view bytes, int32_t flag);
  Em3287& Printer() const { return static_cast<Em3287&>(harness.Emulation()); }
  // One SCS record or one 3270 record of hex bytes, with the type marker
  // in front when the data type changes, as the comms module sends them.
  void Scs(std::string_view hex) { Record(2, hex); }
  void Write3270(std::string_view hex) { Record(1, hex); }
  void Record(int32_t dataType, std::string_view hex);
  // The values the outbound queue holds, front first.
  std::vector<uint8_t> Queued() const;
  // The comms line's 30 cells, trailing blanks dropped.
  std::string CommsLine() const;
  // The character of the current partition at a position.
  uint16_t Cell(int32_t position) const { return Printer().CurrentPartition()->Character(position); }

  testing::EmulationHarness harness;
  int32_t lastDataType = 0;
};

}  // namespace ql::ibm3270::test
