#include "term5250/recordbuffers.h"

#include <new>

namespace ql::ibm5250 {

namespace {

constexpr size_t kPacketEntriesPerKilobyte = 1024;
constexpr size_t kReplyBytesPerKilobyte = 2048;

}  // namespace

int32_t RecordBuffers::Allocate(int32_t kilobytes) {
  if (Make(kilobytes) || Make(kFallbackKilobytes)) return kilobytes_;
  return 0;
}

bool RecordBuffers::Make(int32_t kilobytes) {
  Free();
  try {
    packet_.assign(static_cast<size_t>(kilobytes) * kPacketEntriesPerKilobyte, 0);
    reply_.assign(static_cast<size_t>(kilobytes) * kReplyBytesPerKilobyte, 0);
  } catch (const std::bad_alloc&) {
    Free();
    return false;
  }
  kilobytes_ = kilobytes;
  return true;
}

void RecordBuffers::Free() {
  packet_ = {};
  reply_ = {};
  kilobytes_ = 0;
}

}  // namespace ql::ibm5250
