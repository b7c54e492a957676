// The UNIX listing splitter on arbitrary lines. An entry's time text must
// be a part of the line with the size's digits before it and the name after
// it; a line with no name gives no other field. The time text may stand in
// the line more than once (an owner and group named like a month and a
// day), so every place it stands is tried, not only the first.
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
  if (entry.time.empty() || line.find(entry.time) == std::string_view::npos) Fail("a time text that is not in the line");
  const std::string digits = std::to_string(entry.size);
  for (size_t time = line.find(entry.time); time != std::string_view::npos; time = line.find(entry.time, time + 1)) {
    if (line.substr(0, time).find(digits) != std::string_view::npos &&
        line.find(entry.name, time + entry.time.size()) != std::string_view::npos)
      return 0;
  }
  Fail("no place of the time text with the size before it and the name after it");
}

}  // namespace

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
