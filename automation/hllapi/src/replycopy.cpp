/*
 * Moves reply data into a caller's buffer and works out how much of a record the caller's length
 * word covers.
 */
#include "hllapilib/replycopy.h"

#include <algorithm>
#include <cstring>

namespace ql::hllapi {

size_t CopyReplyData(const ReplyBlock& reply, char* buffer, size_t room, const SessionParameters* endOfText) {
  if (!buffer || room == 0) return 0;
  const bool terminate = endOfText && endOfText->endOfTextMode;
  const std::string_view data = reply.Data();
  // In end-of-text mode one place is kept for the character: room 10 and 10 data bytes copy 9,
  // with the character at index 9.
  const size_t copied = std::min(data.size(), terminate ? room - 1 : room);
  if (copied) memcpy(buffer, data.data(), copied);
  if (terminate) buffer[copied] = endOfText->endOfText;
  return copied;
}

size_t RecordBytes(size_t recordSize, uint16_t lengthWord) {
  // For a 63-byte record, 40 gives 40, while 0 or 80 gives 63.
  return lengthWord != 0 && lengthWord < recordSize ? lengthWord : recordSize;
}

}  // namespace ql::hllapi
