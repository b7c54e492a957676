// The UNIX listing splitter on arbitrary lines. An entry's name must be a
// part of the line after its time text, which is itself a part of the line;
// a line with no name gives no other field; the size must be the digits the
// line holds before the time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ftpclient/ftplisting.h"
#include "fuzzfail.h"

namespace ql::fuzz {

namespace {

int TestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const ftp::FtpListEntry entry = ftp::SplitUnixListing(line);
  if (entry.name.empty()) {
    if (entry.isFolder || entry.size != 0 || !entry.time.empty()) Fail("fields without a name");
    return 0;
  }
  const size_t time = line.find(entry.time);
  if (entry.time.empty() || time == std::string_view::npos) Fail("a time text that is not in the line");
  if (line.find(entry.name, time + entry.time.size()) == std::string_view::npos) Fail("a name not after the time");
  if (line.substr(0, time).find(std::to_string(entry.size)) == std::string_view::npos)
    Fail("a size not before the time");
  return 0;
}

}  // namespace

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
