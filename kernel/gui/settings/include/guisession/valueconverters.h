// Text forms of the custom values of the GUI's property sets, as they are
// kept in configuration files: colour numbers of one byte (the window's
// history colours) and lists of integers (the display grid's spacings).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/textreader.h"

namespace ql {

// The most values a list read from text holds.
inline constexpr size_t kMaxIntListValues = 300;

// The byte as an unsigned decimal number.
void ByteToText(uint8_t value, std::u16string& out);
// A decimal integer (after white space, with an optional sign); its low byte
// becomes the value ("300" gives 44, "-1" 255). Without digits the value
// stays as it was and the result is false.
bool TextToByte(ql::TextReader& in, uint8_t& value);

// Each value plus one, each followed by one blank ("0 1 2 " for 1 2 3 as
// "-1 0 1").
void IntListToText(std::span<const int32_t> list, std::u16string& out);
// Reads decimal integers until the text ends or holds no further number,
// at most kMaxIntListValues of them; the list becomes the numbers read, each
// less one.
void TextToIntList(ql::TextReader& in, std::vector<int32_t>& list);

}  // namespace ql
