// The MVS and VMS row logic of remote listings on arbitrary lines. A row
// is always named, by a word of the lines it came from; a line that makes
// a row never leaves words behind for the next one in a VMS listing, so a
// VMS row's name is a word of the lines since the last row; MVS rows come
// only after a header.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ftp/remotelistings.h"
#include "fuzzfail.h"
#include "text/utf16.h"

namespace ql::fuzz {

namespace {

bool IsWordOf(const std::u16string& word, const std::u16string& text) {
  for (const std::u16string& candidate : xfer::ListingWords(text))
    if (candidate == word) return true;
  return false;
}

int TestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  xfer::MvsListingRows mvs;
  xfer::VmsListingRows vms;
  bool headerSeen = false;
  std::u16string sinceLastVmsRow;
  size_t start = 0;
  while (start <= input.size()) {
    const size_t end = input.find('\n', start);
    const std::u16string line =
        ql::Latin1ToUtf16(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    const std::vector<std::u16string> words = xfer::ListingWords(line);
    if (!words.empty() && (words[0] == u"Volume" || words[0] == u"Name")) headerSeen = true;
    if (auto row = mvs.Add(line)) {
      if (!headerSeen) Fail("an MVS row before a header");
      if (row->name.empty() || !IsWordOf(row->name, line)) Fail("an MVS row named by no word of its line");
    }
    sinceLastVmsRow += line + u" ";
    if (auto row = vms.Add(line)) {
      if (row->name.empty() || !IsWordOf(row->name, sinceLastVmsRow)) Fail("a VMS row named by no word read");
      sinceLastVmsRow.clear();
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return 0;
}

}  // namespace

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
