// Reads a diagnostic capture file as a test sees it: the 133-byte header,
// then every record, the record bytes inflated first when the header says
// they are compressed. A file that breaks the format is reported, never
// read past.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/capturefile.h"

namespace ql::testing {

struct CaptureRecord {
  uint16_t type;
  uint32_t ticks;
  std::string data;
};

struct CaptureFile {
  // Empty when the whole file was read; else what was wrong.
  std::string error;
  ql::capture::FileHeader header{};
  std::vector<CaptureRecord> records;

  // The records of a type, in file order.
  std::vector<CaptureRecord> OfType(uint16_t type) const;
  // The data of the records of a type, joined.
  std::string Joined(uint16_t type) const;
};

// The file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::string& path);
CaptureFile ReadCaptureFile(const std::string& path);
// The records of the bytes after a header (inflated already).
CaptureFile ParseRecords(const std::string& recordBytes);

}  // namespace ql::testing
