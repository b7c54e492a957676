#include "telnetchannel.h"

#include <algorithm>

#include "securelayer.h"
#include "telnetstream.h"

namespace ql {

namespace {

std::array<TelnetChannel, kChannelCount>& Table() {
  static std::array<TelnetChannel, kChannelCount> table;
  return table;
}

void FreeRecord(TelnetChannel& record) {
  if (record.secureLayer) record.secureLayer->Close();
  record = TelnetChannel();
}

}  // namespace

uint8_t* StreamBuffer::Reserve(size_t n) {
  if (static_cast<size_t>(capacity) - offset - count < n) return nullptr;
  return data.data() + offset + count;
}

void StreamBuffer::Commit(size_t n) {
  if (static_cast<size_t>(capacity) - offset - count >= n) count = static_cast<uint16_t>(count + n);
}

void StreamBuffer::Drop(size_t n) {
  n = std::min<size_t>(n, count);
  count = static_cast<uint16_t>(count - n);
  offset = count == 0 ? 0 : static_cast<uint16_t>(offset + n);
}

int init_channels() {
  for (TelnetChannel& record : Table()) record = TelnetChannel();
  return 0;
}

TelnetChannel& Channel(uint8_t channel) { return Table()[channel]; }

uint8_t FindFreeChannel() {
  for (int i = 0; i < kChannelCount; ++i) {
    if (Table()[i].flags == 0) return static_cast<uint8_t>(i);
  }
  return kNoTelnetChannel;
}

int32_t close_channel(uint8_t channel) {
  if (channel >= kChannelCount) return 0;
  if (PendingInput(channel) > 0) return kStreamBusy;
  FreeRecord(Table()[channel]);
  return 0;
}

void release_channel(uint8_t channel) {
  if (channel < kChannelCount) FreeRecord(Table()[channel]);
}

}  // namespace ql
