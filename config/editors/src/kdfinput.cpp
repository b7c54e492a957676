#include "kdfinput.h"

#include <array>
#include <cstring>

namespace ql::cfg::kdf {
namespace {

template <size_t N>
bool ReadBytes(std::FILE* file, std::array<uint8_t, N>& bytes) {
  return std::fread(bytes.data(), 1, N, file) == N;
}

// The file's size and the stream's position; false when the stream cannot
// tell them.
bool Extent(std::FILE* file, long& position, long& size) {
  position = std::ftell(file);
  if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) return false;
  size = std::ftell(file);
  return std::fseek(file, position, SEEK_SET) == 0 && size >= 0;
}

}  // namespace

bool ReadU8(std::FILE* file, uint8_t& value) {
  std::array<uint8_t, 1> bytes{};
  if (!ReadBytes(file, bytes)) return false;
  value = bytes[0];
  return true;
}

bool ReadU16(std::FILE* file, uint16_t& value) {
  std::array<uint8_t, 2> bytes{};
  if (!ReadBytes(file, bytes)) return false;
  value = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
  return true;
}

bool ReadI16(std::FILE* file, int32_t& value) {
  uint16_t raw = 0;
  if (!ReadU16(file, raw)) return false;
  value = static_cast<int16_t>(raw);
  return true;
}

bool ReadU32(std::FILE* file, uint32_t& value) {
  std::array<uint8_t, 4> bytes{};
  if (!ReadBytes(file, bytes)) return false;
  value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
          (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  return true;
}

bool ReadString(std::FILE* file, std::string& text) {
  uint16_t length = 0;
  if (!ReadU16(file, length)) return false;
  if (length == 0) return true;
  if (!RecordsFit(file, length, 1)) return false;
  std::string bytes(length, '\0');
  if (std::fread(bytes.data(), 1, length, file) != length) return false;
  bytes.resize(std::strlen(bytes.c_str()));
  text = std::move(bytes);
  return true;
}

bool RecordsFit(std::FILE* file, uint32_t count, uint32_t recordSize) {
  long position = 0;
  long size = 0;
  if (!Extent(file, position, size)) return false;
  const uint64_t left = size > position ? static_cast<uint64_t>(size - position) : 0;
  return uint64_t{count} * recordSize <= left;
}

bool SeekTo(std::FILE* file, uint32_t offset) {
  long position = 0;
  long size = 0;
  if (!Extent(file, position, size) || offset > static_cast<uint64_t>(size)) return false;
  return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
}

}  // namespace ql::cfg::kdf
