/*
 * Writes and reads numbers as hexadecimal text, zero-padded to six digits: 255 becomes 0000ff.
 */
#include "cfgrunner/numbers.h"

#include "text/format.h"
#include "text/utf16.h"

namespace ql::cfg {

std::u16string FormatHex6(uint32_t value) { return Format(u"%6.6x", value); }

int32_t ParseHex(const std::u16string& text) { return ParseInt32(text, nullptr, 16); }

}  // namespace ql::cfg
