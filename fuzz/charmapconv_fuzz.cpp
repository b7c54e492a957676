// The character-map converter on arbitrary file contents: every file that can
// be read converts, its old bytes stay in the backup, and the new file ends
// with the version section the emulation modules look for.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "qln4conv/charmapconverter.h"
#include "scratchfile.h"
#include "text/utf16.h"

namespace ql::fuzz {

namespace {

std::string ReadAll(const std::string& path) {
  std::string bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char block[4096];
    size_t count;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, count);
    std::fclose(file);
  }
  return bytes;
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile map("fuzz.cmp");
  map.Write(data, size);
  std::u16string message;
  if (charmapconv::ConvertFile(map.Path(), message) != 0) abort();
  const std::string path = Utf16ToUtf8(map.Path());
  if (ReadAll(path + ".bak") != std::string_view(reinterpret_cast<const char*>(data), size)) abort();
  if (!ReadAll(path).ends_with("[Version]\r\nMajor=2\r\n\r\n")) abort();
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
