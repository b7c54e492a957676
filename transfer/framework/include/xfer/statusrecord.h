// The status records a transfer driven by a host program reports to the
// kernel (kernel message 119): zero-filled, a name or log line in UTF-8 cut
// at a character boundary, an error text in Latin-1.
#pragma once

#include <cstdint>
#include <string>

#include "api/records.h"

namespace ql::xfer {

class XferFileStats;

// A record of `kind` with every other field zero.
FtStatusRecord StatusRecord(int32_t kind);
// Kind 0: the name in the first text field, at most 199 bytes.
FtStatusRecord NameStatus(const std::u16string& name);
// A report of the file's record: its bytes done, the totals' size, files
// succeeded and file count (low 32 bits), the local name in the first text
// field and the remote name in the second, each at most 199 bytes.
FtStatusRecord FileStatus(int32_t kind, const XferFileStats& file);
// Kinds 5 and 6: the text from the first field on, at most 299 bytes;
// kind 6 in Latin-1 ("?" for a character without a Latin-1 form).
FtStatusRecord TextStatus(int32_t kind, const std::u16string& text);

}  // namespace ql::xfer
