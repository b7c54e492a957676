// The script list from arbitrary bytes as both its files "scripts.ini":
// loading reads the public block before the private one, saving what was
// read and loading again gives the same entries.
#include <cstdint>
#include <vector>

#include "desktop/scriptlist.h"
#include "fuzzfail.h"
#include "scratchfile.h"
#include "text/utf16.h"

namespace ql::fuzz {

int TestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile publicFile("public/scripts.ini");
  static const ScratchFile privateFile("private/scripts.ini");
  publicFile.Write(data, size);
  privateFile.Write(data, size);
  desktop::TScriptList list;
  list.SetPublicFolder(Utf8ToUtf16(publicFile.Directory() + "/public"));
  list.SetPrivateFolder(Utf8ToUtf16(privateFile.Directory() + "/private"));
  list.Load();
  if (!list.PrivateErrorText().empty() || !list.PublicErrorText().empty()) Fail("an existing list file was reported");
  const std::vector<desktop::TScriptItem> first = list.Items();
  if (first.size() % 2 != 0) Fail("the two copies gave lists of different lengths");
  for (size_t i = 0; i < first.size(); ++i)
    if (first[i].Public != (i < first.size() / 2)) Fail("the public block does not come first");

  list.Save([](const std::u16string&) { Fail("a list file could not be written"); });
  list.Load();
  if (list.Items() != first) Fail("saving and loading again changed the entries");
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
