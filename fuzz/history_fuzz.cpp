// History files of any content: a file is refused or loaded whole, every
// line of a loaded one decodes at any width, and saving it again gives the
// same records.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/historybuffer.h"
#include "display/historyfile.h"
#include "framework/kernelerrors.h"
#include "fuzzfail.h"

namespace ql::fuzz {

namespace {

void ReadEveryLine(HistoryBuffer& history, int32_t cols) {
  std::vector<char16_t> chars(cols);
  std::vector<CellAttr> attrs(cols);
  for (int32_t row = -1; row >= -static_cast<int32_t>(history.LineCount()) - 1; --row) {
    history.ReadLine(row, chars.data(), attrs.data(), cols);
    history.LineFlags(row);
  }
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  HistoryBuffer history;
  const int32_t code = history.LoadImage({data, size});
  if (code != TE_OK) {
    if (code != TE_HIST_INVALID && code != TE_HIST_WRONGVER) Fail("unexpected refusal code");
    if (history.LineCount() != 0) Fail("a refused file changed the history");
    return 0;
  }
  ReadEveryLine(history, 1);
  ReadEveryLine(history, 80);
  ReadEveryLine(history, 600);
  // Everything after the capacity field comes back as it was.
  const std::string image = history.FileImage();
  const size_t kept = offsetof(HistoryFileHeader, dataLength);
  if (image.size() != size || std::memcmp(image.data() + kept, data + kept, size - kept) != 0)
    Fail("saving the loaded history changed its records");
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
