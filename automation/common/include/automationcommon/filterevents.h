// The kernel's data-stream filters as events of an object: each block of
// host input, host output or key text is copied into a byte array or a
// text and fired to the sinks with the kernel's status and tag variables by
// reference and DataModified by reference (starting false). When a sink
// sets DataModified, what it left goes back to the kernel: nothing drops the
// block, as much as the block or less is copied over the block's own data
// and shortens it, more is copied into the object's buffer of the stream,
// which the kernel copies in turn. The buffers are kept between blocks and
// only grown; when one cannot grow, or the array or text cannot be made,
// the block passes as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "automationcommon/eventinterface.h"

namespace ql::automation {

// The object's buffers of streams 1, 2 and 4.
struct FilterBuffers {
  std::vector<uint8_t> hostInput;
  std::vector<uint8_t> hostOutput;
  std::vector<char16_t> keyText;
};

// Stream 1 (with the status, fired as QL_DISPID_FILTERCOMMSINPUT) or 2
// (status null, QL_DISPID_FILTERCOMMSOUTPUT): the block's bytes. Every
// event interface has these members under the control's DISPIDs.
void FilterBytes(EventSource& events, DISPID member, std::vector<uint8_t>& buffer, const void** data,
                 uint64_t* length, int32_t* status, int32_t* tag);
// Stream 4: the block's characters as a text (QL_DISPID_FILTERKEYTEXT).
void FilterText(EventSource& events, std::vector<char16_t>& buffer, const void** data, uint64_t* length,
                int32_t* tag);

// Stream 3 (QL_DISPID_FILTERKEYPRESS): the block's first key record, its
// fields and the tag by reference; what the sinks set is written back into
// the record (the 16-bit fields their low 16 bits).
void FilterKeyPress(EventSource& events, const void** data, uint64_t* count, int32_t* tag);

}  // namespace ql::automation
