// Host output to the terminal: text queued for the terminal first, then the
// host's writes with their carriage control, fetched one message at a time.
#include <algorithm>
#include <cstring>
#include <string>

#include "commsbase/commscodes.h"
#include "terminalmanager.h"

namespace ql::nsvt {

namespace {

constexpr uint8_t kDelete = 0x7F;
constexpr uint8_t kDc1 = 0x11;
// The carriage-control code that asks for no spacing at all.
constexpr uint8_t kNoSpacing = 0xD0;

// The spacing a carriage-control code asks for: a CR (none for 0xD0), then
// line feeds or a form feed.
std::string Spacing(uint8_t code) {
  if (code == kNoSpacing) return {};
  std::string spacing = "\r";
  switch (code) {
    case '+': break;
    case '-': spacing += "\n\n\n"; break;
    case '0': spacing += "\n\n"; break;
    case '1': spacing += "\f"; break;
    default: spacing.append((code & 0x80) ? (code & 0x3F) : 1, '\n'); break;
  }
  return spacing;
}

const char* CodeName(int32_t code) {
  switch (code) {
    case COMM_OK: return "COMM_OK";
    case COMM_DEVICE_ERROR: return "COMM_DEVICE_ERROR";
    case COMM_NO_DATA: return "COMM_NO_DATA";
    case COMM_TAKE_MORE: return "COMM_TAKE_MORE";
    default: return "?";
  }
}

}  // namespace

int32_t TerminalManager::ReadBlock(uint8_t* buffer, uint32_t& count) {
  handledMessage_ = false;
  FlushTypeahead();
  services_.Trace(8, "\nTM_READBLOCK: %08lx for %d bytes.", buffer, count);
  uint32_t given = 0;
  while (given < count && !(d_.tmFlags & kTmOutputHeld)) {
    if (d_.insert.Waiting() > 0) {
      buffer[given++] = d_.insert.Take();
    } else if (d_.output.Waiting() > 0) {
      const uint8_t byte = d_.output.Take();
      if (byte != kDelete || d_.output.Waiting() == 0) buffer[given++] = byte;
    } else if (d_.vtFlags & kVtGiveDc1) {
      d_.vtFlags &= static_cast<uint8_t>(~kVtGiveDc1);
      buffer[given++] = kDc1;
    } else {
      break;
    }
  }
  d_.insert.Compact();
  d_.output.Compact();
  if (given > 0) {
    services_.Trace(8, "%d bytes copied. %d bytes remain : COMM_TAKE_MORE\n", given,
                    d_.insert.Waiting() + d_.output.Waiting());
    count = given;
    return COMM_TAKE_MORE;
  }
  services_.Trace(8, "none available. ");
  count = 0;
  // Output held by the terminal stays where it is; the host's next write
  // waits for it.
  if (d_.output.Waiting() > 0) return COMM_NO_DATA;
  const int32_t code = FetchOutput();
  services_.Trace(6, "TM_READBLOCK returns %d : '%s'\n", code, CodeName(code));
  return code;
}

int32_t TerminalManager::FetchOutput() {
  uint8_t data[kMessageCapacity];
  size_t fetched = sizeof data;
  uint16_t flags = 0;
  if (GetData(data, fetched, flags) < 0) return COMM_DEVICE_ERROR;
  // No write came: the spacing of the last line stays as it was.
  if (fetched == 0 && flags == 0) return COMM_NO_DATA;
  const bool carriageControl = (flags & kWriteCarriageControl) && fetched > 0;
  std::string_view text(reinterpret_cast<const char*>(data), fetched);
  std::string spacing;
  if (carriageControl) {
    spacing = Spacing(data[0]);
    text.remove_prefix(1);
  }
  if ((flags & kWritePrompt) && !d_.prompt.empty()) text = d_.prompt;
  const bool spacedBefore = (d_.tmFlags & kTmSpacedBefore) != 0;
  d_.tmFlags &= static_cast<uint8_t>(~kTmSpacedBefore);
  std::string& output = d_.output.bytes;
  output.clear();
  d_.output.read = 0;
  if (carriageControl && (flags & kWriteSpacingBefore)) {
    output = spacing;
    output += text;
    d_.tmFlags |= kTmSpacedBefore;
  } else if (carriageControl) {
    if (spacedBefore) output = "\r\n";
    output += text;
    output += spacing;
  } else {
    output = text;
  }
  return fetched > 0 || !output.empty() ? COMM_TAKE_MORE : COMM_NO_DATA;
}

int32_t TerminalManager::GetData(uint8_t* buffer, size_t& count, uint16_t& flags) {
  if (d_.hostDataLength == 0) handledMessage_ = protocol_.ProcessPacket();
  if (d_.vtFlags & kVtTerminated) {
    count = 0;
    return -1;
  }
  const size_t copied = std::min(count, d_.hostDataLength);
  std::memcpy(buffer, d_.hostData.data(), copied);
  std::memmove(d_.hostData.data(), d_.hostData.data() + copied, d_.hostDataLength - copied);
  d_.hostDataLength -= copied;
  count = copied;
  flags = d_.writeFlags;
  d_.writeFlags = 0;
  services_.Trace(5, "\nVT_GETDATA: %d bytes, flags = %04x, %d bytes remain.\n", copied, flags, d_.hostDataLength);
  return static_cast<int32_t>(d_.hostDataLength);
}

void TerminalManager::InsertString(std::string_view text) {
  services_.Trace(3, "\nTM_InsertString: inserting '%s'\n", text);
  Queue(d_.insert, text, "insert");
}

void TerminalManager::Queue(ByteQueue& queue, std::string_view bytes, const char* name) {
  const size_t appended = queue.Append(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), kQueueCapacity);
  if (appended < bytes.size())
    services_.Trace(-1, "TM: the %s queue is full, %d bytes dropped\n", name, bytes.size() - appended);
}

}  // namespace ql::nsvt
