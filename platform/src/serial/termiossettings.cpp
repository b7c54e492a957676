/*
 * Translates DCB settings into termios2 flags without touching a device. RunnableLineSettings has
 * to accept the settings first, because ApplyLineSettings does not check them again. The caller
 * passes in the terminal's current state and writes the result back itself; SpeedConstant also
 * serves it for checking which speed was taken.
 */
#include "termiossettings.h"

namespace ql::serial {

namespace {

struct Speed {
  uint32_t rate;
  tcflag_t constant;
};

constexpr Speed kStandardSpeeds[] = {
    {300, B300},       {600, B600},       {1200, B1200},   {2400, B2400},   {4800, B4800},
    {9600, B9600},     {19200, B19200},   {38400, B38400}, {57600, B57600}, {115200, B115200},
    {230400, B230400}, {460800, B460800},
};

// Sizes other than 5 to 7 fall to CS8, which after the range check can just mean 8.
tcflag_t SizeFlag(uint8_t byteSize) {
  switch (byteSize) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

}  // namespace

bool RunnableLineSettings(const DCB& settings) {
  return settings.ByteSize >= 5 && settings.ByteSize <= 8 && settings.Parity <= kParitySpace &&
         settings.StopBits <= kTwoStopBits;
}

tcflag_t SpeedConstant(uint32_t rate) {
  for (const Speed& speed : kStandardSpeeds) {
    if (speed.rate == rate) return speed.constant;
  }
  // 9600 is found and gives B9600; 250000 is not in the table and gives BOTHER, which tells the
  // kernel to use the numeric rate.
  return BOTHER;
}

void ApplyLineSettings(const DCB& settings, bool ignoreCarrier, termios2& line, std::vector<std::string>& notes) {
  // Raw: bytes pass as they come, no echo, no signals, no translation. A
  // byte with a parity error is delivered as it came (no INPCK); the
  // driver counts the error.
  line.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK |
                    IGNPAR | IUCLC | IMAXBEL);
  line.c_oflag &= ~OPOST;
  line.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // Each field set below is cleared first, since or-ing a new size or speed onto an old one would
  // mix the two. A zero CIBAUD makes the input speed follow the output speed.
  line.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CLOCAL | CBAUD | CIBAUD);
  line.c_cflag |= CREAD | SizeFlag(settings.ByteSize);
  switch (settings.Parity) {
    case kParityOdd: line.c_cflag |= PARENB | PARODD; break;
    case kParityEven: line.c_cflag |= PARENB; break;
    // CMSPAR turns the parity bit into a constant: 1 with PARODD (mark), 0 without it (space).
    case kParityMark: line.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case kParitySpace: line.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  // termios has one flag for more than one stop bit, so 1.5 and 2 both set it.
  if (settings.StopBits != kOneStopBit) line.c_cflag |= CSTOPB;
  if (settings.StopBits == kOne5StopBits) notes.push_back("1.5 stop bits run as 2 stop bits\n");
  line.c_cflag |= SpeedConstant(settings.BaudRate);
  line.c_ispeed = settings.BaudRate;
  line.c_ospeed = settings.BaudRate;
  if (settings.fInX) line.c_iflag |= IXOFF;
  if (settings.fOutX) line.c_iflag |= IXON;
  line.c_cc[VSTART] = static_cast<cc_t>(settings.XonChar);
  line.c_cc[VSTOP] = static_cast<cc_t>(settings.XoffChar);
  // Both at 0 make a read return at once with what is queued, even if that is nothing.
  line.c_cc[VMIN] = 0;
  line.c_cc[VTIME] = 0;
  // Linux couples both directions of hardware flow control in one flag.
  if (settings.fOutxCtsFlow) line.c_cflag |= CRTSCTS;
  // Without CLOCAL, a lost carrier hangs the line up.
  if (ignoreCarrier) line.c_cflag |= CLOCAL;
  if (settings.fOutxDsrFlow) notes.push_back("DSR output flow control: Linux lacks it, output runs without it\n");
  if (settings.fDtrControl == kControlHandshake)
    notes.push_back("DTR handshake: Linux lacks it, DTR is raised instead\n");
  if (settings.fRtsControl == kControlHandshake && !settings.fOutxCtsFlow)
    notes.push_back("RTS handshake without CTS flow: Linux lacks it, RTS is raised instead\n");
}

}  // namespace ql::serial
