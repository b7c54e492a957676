// The numbers and strings of a keyboard definition file as its records
// read them: little-endian, without padding. Each read answers false when
// the file ends before it; what was meant to be read is then left alone.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace ql::cfg::kdf {

bool ReadU8(std::FILE* file, uint8_t& value);
bool ReadU16(std::FILE* file, uint16_t& value);
// An int16 sign-extended.
bool ReadI16(std::FILE* file, int32_t& value);
bool ReadU32(std::FILE* file, uint32_t& value);
// A uint16 length n and n bytes, of which the text up to the first zero
// byte is kept; n = 0 leaves the text as it was.
bool ReadString(std::FILE* file, std::string& text);

// Whether `count` records of at least `recordSize` bytes each fit in what
// is left of the file after the stream's position: a count that cannot is
// a file that ends early, found before anything is made for it.
bool RecordsFit(std::FILE* file, uint32_t count, uint32_t recordSize);
// Moves to the offset from the start: false when it lies past the end.
bool SeekTo(std::FILE* file, uint32_t offset);

// The least each record takes: a directory entry (offset, empty name), a
// named value (byte, empty name), a key (seven int16, a byte and a run
// count of 0) and a layout (four empty strings, two int16 and two counts).
inline constexpr uint32_t kDirectoryEntryBytes = 4 + 2;
inline constexpr uint32_t kNamedValueBytes = 1 + 2;
inline constexpr uint32_t kKeyBytes = 7 * 2 + 1 + 1;
inline constexpr uint32_t kLayoutBytes = 4 * 2 + 2 * 2 + 2 + 2;

}  // namespace ql::cfg::kdf
