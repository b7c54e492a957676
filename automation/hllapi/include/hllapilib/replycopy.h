// What a function hands back of a reply into the caller's buffer: the
// reply's data, never more than the room the caller's buffer is known to
// have (the part of it the request carried), whatever the server sent.
#pragma once

#include <cstddef>

#include "hllapilib/replyblock.h"
#include "hllapilib/sessionparameters.h"

namespace ql::hllapi {

// Copies at most `room` bytes of the reply's data into the buffer and
// returns how many; with `endOfText` in STREOT mode the end-of-text
// character follows the data, inside the room.
size_t CopyReplyData(const ReplyBlock& reply, char* buffer, size_t room, const SessionParameters* endOfText = nullptr);

// How much of a fixed-size record is read from the caller's buffer: the
// record's size, or less when a nonzero length word says the buffer is
// shorter.
size_t RecordBytes(size_t recordSize, uint16_t lengthWord);

}  // namespace ql::hllapi
