/*
 * Turns hex text into packets for a 3287 printer session and builds the printer-details block that
 * the kernel hands out. Record puts a type marker in front when the data type changes and passes
 * the text to Packet, which converts it and gives the bytes to the harness session through
 * RawPacket. UsePrinter replaces the kernel's source of printer details. Queued and CommsLine read
 * results back without changing the session.
 */
#include "prt3287session.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "api/records.h"
#include "platform/devmode.h"
#include "print/printdevice.h"

#include "prt3287/prt3287module.h"

namespace ql::ibm3270::test {

std::vector<uint8_t> OrientationDevMode(int16_t orientation) {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmFields = ql::print::DM_ORIENTATION;
  mode.dmOrientation = orientation;
  std::vector<uint8_t> bytes(sizeof mode);
  std::memcpy(bytes.data(), &mode, sizeof mode);
  return bytes;
}

// One block holds the header, then the driver, device and output names, each with a terminator,
// then the device mode. With device "Recorder" and an empty output the names take 2 + 18 + 2 = 22
// bytes, so the device mode starts 22 bytes after the header.
HGLOBAL MakePrinterDetails(std::u16string_view device, std::u16string_view output, std::u16string_view face,
                           const std::vector<uint8_t>& devMode) {
  const std::u16string_view names[] = {u"", device, output};
  size_t size = sizeof(PrinterDetails) + devMode.size();
  for (const auto name : names) size += (name.size() + 1) * sizeof(char16_t);
  // GHND zeroes the memory, and the name terminators rely on it: the copies below write only the
  // characters.
  HGLOBAL handle = GlobalAlloc(GHND, size);
  auto* block = static_cast<uint8_t*>(GlobalLock(handle));
  PrinterDetails header{};
  uint64_t offset = sizeof(PrinterDetails);
  uint64_t* offsets[] = {&header.driverOffset, &header.deviceOffset, &header.outputOffset};
  for (size_t i = 0; i < 3; ++i) {
    *offsets[i] = offset;
    std::memcpy(block + offset, names[i].data(), names[i].size() * sizeof(char16_t));
    offset += (names[i].size() + 1) * sizeof(char16_t);
  }
  if (!devMode.empty()) {
    header.devModeOffset = offset;
    header.devModeSize = devMode.size();
    std::memcpy(block + offset, devMode.data(), devMode.size());
  }
  std::copy_n(face.begin(), std::min<size_t>(face.size(), 31), header.fontFace);
  // The header goes in last because its offsets are known only once the names and the device mode
  // are placed.
  std::memcpy(block, &header, sizeof header);
  GlobalUnlock(handle);
  return handle;
}

void PrinterSession::UsePrinter(std::u16string device, std::u16string output, std::vector<uint8_t> devMode) {
  // The strings are captured by value and each call builds a new block, since the receiver frees
  // the one it gets.
  harness.Kernel().printerDetails = [device, output, devMode] {
    return MakePrinterDetails(device, output, u"", devMode);
  };
}

std::string Bytes(std::string_view hex) {
  std::string bytes;
  const std::string text(hex);
  const char* cursor = text.c_str();
  char* end = nullptr;
  // strtol leaves end at cursor when it finds no more digits, which stops the loop at the end of
  // the text or at the first word that is not hex.
  for (long value = std::strtol(cursor, &end, 16); end != cursor; value = std::strtol(cursor, &end, 16)) {
    bytes.push_back(static_cast<char>(value));
    cursor = end;
  }
  return bytes;
}

PrinterSession::PrinterSession() : harness(Prt3287Descriptor()) {}

void PrinterSession::Packet(std::string_view hex, int32_t flag) { RawPacket(Bytes(hex), flag); }

void PrinterSession::RawPacket(std::string_view bytes, int32_t flag) {
  harness.Session().ReceivePacket(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                                  flag);
}

void PrinterSession::Record(int32_t dataType, std::string_view hex) {
  std::string marker;
  // lastDataType starts at 0, so the first record gets a marker. Markers sent directly through
  // Packet do not update it.
  if (dataType != lastDataType) marker = dataType == 2 ? "FF 02 00 00 " : "FF 01 00 00 ";
  lastDataType = dataType;
  Packet(marker + std::string(hex), 2);
}

std::vector<uint8_t> PrinterSession::Queued() const {
  // Reading the values takes them off the queue, so a copy is emptied and the printer's own queue
  // stays as it was.
  OutboundQueue copy = Printer().Outbound();
  std::vector<uint8_t> values;
  while (const auto head = copy.Head()) {
    values.push_back(*head);
    copy.Sent();
  }
  return values;
}

std::string PrinterSession::CommsLine() const {
  std::string line = harness.Line(Em3287::kCommsRow);
  // substr throws when its start lies past the end, and a line without its trailing blanks can be
  // shorter than the column.
  line = line.size() > Em3287::kCommsColumn ? line.substr(Em3287::kCommsColumn) : std::string();
  return line;
}

}  // namespace ql::ibm3270::test
