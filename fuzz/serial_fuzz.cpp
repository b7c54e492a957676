// The serial module's settings as a session file gives them, on arbitrary
// text: each line is a "name=value" entry of the section "Serial" (Latin-1).
// The settings build the line settings, their dump and, when the line can
// run them, the termios flags, which must say what the settings say; the
// port name maps to a device below /dev or to none; the port table's
// entries are taken and released as the last bytes say.
#include <asm/termbits.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzzfail.h"
#include "porttable.h"
#include "serialline.h"
#include "serialproperties.h"
#include "termiossettings.h"
#include "text/utf16.h"

namespace ql::fuzz {

namespace {

void CheckLine(const ql::serial::DCB& dcb) {
  if (!ql::serial::RunnableLineSettings(dcb)) return;
  termios2 line{};
  std::vector<std::string> notes;
  ql::serial::ApplyLineSettings(dcb, false, line, notes);
  const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
  if ((line.c_cflag & CSIZE) != sizes[dcb.ByteSize - 5]) Fail("another data size");
  if (((line.c_cflag & PARENB) != 0) != (dcb.Parity != ql::serial::kParityNone)) Fail("another parity");
  if (((line.c_cflag & CSTOPB) != 0) != (dcb.StopBits != ql::serial::kOneStopBit)) Fail("other stop bits");
  if (line.c_ispeed != dcb.BaudRate || line.c_ospeed != dcb.BaudRate) Fail("another speed");
  if ((line.c_lflag & (ICANON | ECHO | ISIG)) != 0 || (line.c_oflag & OPOST) != 0) Fail("a line that is not raw");
  if (line.c_cc[VSTART] != static_cast<cc_t>(dcb.XonChar) || line.c_cc[VSTOP] != static_cast<cc_t>(dcb.XoffChar))
    Fail("other flow characters");
}

void CheckDevicePath(const std::u16string& port) {
  const std::string path = ql::serial::DevicePath(port);
  if (path.empty()) return;
  if (path.front() != '/') Fail("a relative device path");
  if (ql::Utf16ToUtf8(port).starts_with('/')) return;
  // A plain name is a device of /dev, never a path out of it.
  const std::string name = path.substr(5);
  if (!path.starts_with("/dev/") || name.empty() || name.find('/') != std::string::npos || name == "." ||
      name == "..")
    Fail("a port name that leaves /dev");
}

void CheckPortTable(uint8_t taken, uint8_t asked) {
  ql::serial::StartUpPorts();
  ql::serial::PortTable* ports = ql::serial::Ports();
  if (!ports) return;
  const size_t entry = taken % ql::serial::kPortCount;
  (*ports)[entry].flags |= ql::serial::kEntryInUse;
  const ql::serial::PortEntry* found = ql::serial::EntryInUse(asked);
  const bool inUse = asked < ql::serial::kPortCount && asked == entry;
  if ((found != nullptr) != inUse || (found && found != &(*ports)[entry])) Fail("another entry in use");
  ql::serial::ShutDownPorts();
  if (ql::serial::Ports() || ql::serial::EntryInUse(asked)) Fail("a table after the shut-down");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  std::u16string entries = ql::Latin1ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
  for (char16_t& unit : entries)
    if (unit == u'\n') unit = u'\0';
  ql::serial::TSerialPropertiesEx settings(nullptr, nullptr);
  settings.SetStrings(entries);
  settings.BuildLineSettings();
  const ql::serial::DCB& dcb = settings.lineSettings;
  if (dcb.DCBlength != sizeof dcb || dcb.BaudRate != settings.BaudRateValue()) Fail("a record of another size or speed");
  if (ql::serial::DcbDump(dcb).find("WinDCB settings:") != 0) Fail("a dump without its heading");
  CheckLine(dcb);
  CheckDevicePath(settings.ComPort);
  if (size >= 2) CheckPortTable(data[size - 2], data[size - 1]);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
