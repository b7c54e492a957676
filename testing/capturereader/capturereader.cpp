#include "capturereader.h"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace ql::testing {

namespace {

// The zlib stream's whole output; empty with the error set when it is not a
// complete stream.
std::string Inflate(const std::string& compressed, std::string& error) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) {
    error = "inflateInit failed";
    return {};
  }
  std::string output;
  char buffer[16384];
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof(buffer);
    result = inflate(&stream, Z_NO_FLUSH);
    output.append(buffer, sizeof(buffer) - stream.avail_out);
    if (result == Z_BUF_ERROR && stream.avail_in == 0) break;
  }
  if (result != Z_STREAM_END) error = "the zlib stream is not complete (" + std::to_string(result) + ")";
  else if (stream.avail_in != 0) error = "bytes follow the zlib stream";
  inflateEnd(&stream);
  return output;
}

}  // namespace

std::vector<CaptureRecord> CaptureFile::OfType(uint16_t type) const {
  std::vector<CaptureRecord> found;
  for (const CaptureRecord& record : records)
    if (record.type == type) found.push_back(record);
  return found;
}

std::string CaptureFile::Joined(uint16_t type) const {
  std::string data;
  for (const CaptureRecord& record : records)
    if (record.type == type) data += record.data;
  return data;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

CaptureFile ParseRecords(const std::string& recordBytes) {
  CaptureFile file;
  size_t at = 0;
  while (at < recordBytes.size()) {
    ql::capture::RecordHeader header{};
    if (recordBytes.size() - at < sizeof(header)) {
      file.error = "a record header is cut short at " + std::to_string(at);
      return file;
    }
    std::memcpy(&header, recordBytes.data() + at, sizeof(header));
    at += sizeof(header);
    if (recordBytes.size() - at < header.length) {
      file.error = "the data of a record of type " + std::to_string(header.type) + " is cut short";
      return file;
    }
    file.records.push_back({header.type, header.ticks, recordBytes.substr(at, header.length)});
    at += header.length;
  }
  return file;
}

CaptureFile ReadCaptureFile(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  ql::capture::FileHeader header{};
  if (bytes.size() < sizeof(header)) {
    CaptureFile file;
    file.error = "no header in " + path;
    return file;
  }
  std::memcpy(&header, bytes.data(), sizeof(header));
  std::string error;
  const std::string body = bytes.substr(sizeof(header));
  CaptureFile file = ParseRecords(header.compressed == 1 ? Inflate(body, error) : body);
  file.header = header;
  if (!error.empty()) file.error = error;
  return file;
}

}  // namespace ql::testing
