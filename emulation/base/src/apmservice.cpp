/*
 * Sends characters to a serial port and reads the attached device's answers from it. The line
 * settings gather in one control block from the constructor on; SetLine passes changes to an open
 * port at once, while a closed port gets them when Write or Read next opens it. Output needs no
 * preparation, but Read delivers nothing until StartReading has been called.
 */
#include "emulbase/apmservice.h"

#include <algorithm>
#include <array>
#include <vector>

namespace ql {
namespace {

constexpr char kXon = 17;
constexpr char kXoff = 19;
constexpr size_t kChunk = 512;

// Letters are upper case; whatever is not E, M, N or S counts as odd parity.
uint8_t ParityOf(char16_t letter) {
  if (letter == u'E') return serial::kParityEven;
  if (letter == u'M') return serial::kParityMark;
  if (letter == u'N') return serial::kParityNone;
  if (letter == u'S') return serial::kParitySpace;
  return serial::kParityOdd;
}

}  // namespace

ApmService::ApmService(EmulSession& owner) : owner_(owner) {
  dcb_.DCBlength = sizeof dcb_;
  dcb_.BaudRate = 9600;
  dcb_.ByteSize = 8;
  dcb_.Parity = serial::kParityNone;
  dcb_.StopBits = serial::kOneStopBit;
  dcb_.XonChar = kXon;
  dcb_.XoffChar = kXoff;
  dcb_.fBinary = 1;
  dcb_.fOutX = 1;
  dcb_.fDtrControl = serial::kControlOn;
  dcb_.fRtsControl = serial::kControlOn;
}

ApmService::~ApmService() = default;

// The same name leaves an open port alone. A new one closes it, and the next Write or Read opens
// the port of that name.
void ApmService::SetPortName(std::u16string_view name) {
  if (name == portName_) return;
  port_.Close();
  portName_ = name;
}

// Each argument can leave its setting as it is: kUnchanged for speed, DSR and XON/XOFF, 0 for the
// parity, and a number other than 7 or 8 data bits or 1 or 2 stop bits.
void ApmService::SetLine(int32_t speed, int32_t dataBits, int32_t stopBits, char16_t parity, int32_t dsrSensitivity,
                         int32_t xonXoffOutput) {
  if (speed != kUnchanged) dcb_.BaudRate = serial::PortService::NearestRate(static_cast<uint64_t>(speed));
  if (dataBits == 7 || dataBits == 8) dcb_.ByteSize = static_cast<uint8_t>(dataBits);
  if (stopBits == 1 || stopBits == 2) dcb_.StopBits = stopBits == 2 ? serial::kTwoStopBits : serial::kOneStopBit;
  if (parity != 0) {
    dcb_.Parity = ParityOf(parity);
    dcb_.fParity = dcb_.Parity != serial::kParityNone ? 1 : 0;
  }
  if (dsrSensitivity != kUnchanged) dcb_.fDsrSensitivity = dsrSensitivity != 0 ? 1 : 0;
  if (xonXoffOutput != kUnchanged) dcb_.fOutX = xonXoffOutput != 0 ? 1 : 0;
  if (port_.IsOpen()) port_.Configure(dcb_);
}

bool ApmService::EnsureOpen() {
  if (port_.IsOpen()) return true;
  const std::string path = serial::DevicePath(portName_);
  if (path.empty()) return false;
  // Print data flow out within twice the time the line needs for them.
  port_.SetTimeouts({0xFFFFFFFF, 0, 0, 20000 / dcb_.BaudRate + 1, 500});
  // The write timeout per byte follows from the rate at opening: at 9600 baud 20000 / 9600 + 1 = 3
  // ms, where a byte of ten bits takes about 1 ms.
  return port_.Open(path, dcb_).opened;
}

int32_t ApmService::Write(const char16_t* characters, size_t count) {
  stopRequested_ = false;
  if (!EnsureOpen()) return -1;
  std::vector<uint8_t> bytes(count);
  // Only the low byte of a character goes out: 0x0141 is sent as 0x41.
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(characters[i]);
  return port_.Write(bytes.data(), bytes.size());
}

void ApmService::Stop(bool clear) {
  stopRequested_ = true;
  port_.Stop(clear);
}

void ApmService::StartReading() {
  reading_ = true;
  firstRead_ = true;
}

// The number of characters copied; 0 when nothing is there yet or reading is off; -1 when the port
// does not open or its input has ended. The end is reported only once a call finds no more data,
// so the last bytes are still delivered.
int32_t ApmService::Read(char16_t* destination, size_t room) {
  if (!reading_) return 0;
  if (!EnsureOpen()) return -1;
  // Once per StartReading: clearing at every call would lose what arrived between two reads.
  if (firstRead_) {
    // The end of an earlier device no longer counts.
    port_.ClearInput();
    firstRead_ = false;
  }
  port_.SetReading(true);
  stopRequested_ = false;
  if (!port_.StartThread()) return 0;
  std::array<uint8_t, kChunk> bytes{};
  size_t copied = 0;
  while (copied < room) {
    // The limit keeps the copy within the destination: room for 1000 is asked for as 512, then at
    // most 488.
    const size_t got = port_.TakeInput(bytes.data(), std::min(bytes.size(), room - copied));
    if (got == 0) break;
    for (size_t i = 0; i < got; ++i) destination[copied + i] = bytes[i];
    copied += got;
  }
  if (copied > 0) return static_cast<int32_t>(copied);
  return port_.InputEnded() ? -1 : 0;
}

// The port stays open, so writing can go on.
void ApmService::StopReading() {
  reading_ = false;
  port_.SetReading(false);
}

}  // namespace ql
