// The library's trace of its calls: off unless QUILLON_HLLAPI_LOG names a
// file ("1": "QuillonHLLAPIV4.log" in the user's log directory,
// $XDG_STATE_HOME/quillon; a bare name goes there too). The file is created
// with mode 0600, for its dumps hold what was typed to the host.
#pragma once

#include <cstddef>
#include <string>

namespace ql::hllapi {

class HllapiTrace {
 public:
  // Reads the variable and opens the file once; a file that cannot be
  // opened leaves the trace off.
  HllapiTrace();
  ~HllapiTrace();
  HllapiTrace(const HllapiTrace&) = delete;
  HllapiTrace& operator=(const HllapiTrace&) = delete;

  bool On() const { return fd_ >= 0; }
  // One line, formatted into at most 1000 characters and written at once.
  void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Per 16 bytes: the offset, the bytes in hexadecimal in two groups of 8,
  // and the printable characters ("." for the others).
  void TraceHexDump(const void* data, size_t size);

  // Where the variable's value puts the file; empty when nothing is traced.
  static std::string FileFor(const char* setting);

 private:
  void Write(const char* bytes, size_t size);

  int fd_ = -1;
};

}  // namespace ql::hllapi
