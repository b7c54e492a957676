// The hotspot file and the definition text on arbitrary input: a file of
// any content (with "Set" chains among its sections) loads sorted
// definitions, which a save writes and a second load reads back as they
// were, but for those the file cannot hold; a definition text of any
// content writes a text that reads back to itself.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/inicache.h"
#include "fuzzfail.h"
#include "guihotspots/hotspots.h"
#include "scratchfile.h"
#include "text/utf16.h"

namespace ql::fuzz {

namespace {

// Longer values are cut when they are read.
constexpr size_t kReadUnits = 511;

void CheckDefinitionText(const std::u16string& text) {
  HotSpot parsed;
  parsed.Parse(text);
  const std::u16string written = parsed.Write();
  HotSpot again;
  again.Parse(written);
  if (again.Write() != written) Fail("a definition text did not read back");
  if (parsed.left < 0 || parsed.top < 0 || parsed.right < parsed.left) Fail("an area was not corrected");
  if (parsed.actionType < 0 || parsed.actionType > kHotspotActionEmulation) Fail("an action type out of range");
  if (parsed.name.empty()) Fail("a definition without a name");
}

void CheckSorted(const HotSpots& list) {
  const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  const auto& definitions = list.Definitions();
  for (size_t i = 1; i < definitions.size(); ++i) {
    const std::u16string& a = definitions[i - 1].name;
    const std::u16string& b = definitions[i].name;
    std::u16string foldedA(a.size(), u'\0'), foldedB(b.size(), u'\0');
    for (size_t j = 0; j < a.size(); ++j) foldedA[j] = fold(a[j]);
    for (size_t j = 0; j < b.size(); ++j) foldedB[j] = fold(b[j]);
    if (foldedB < foldedA) Fail("the definitions are not sorted by name");
  }
}

void CheckSaveAndLoad(HotSpots& loaded, const ScratchFile& saved) {
  loaded.SetModified();
  loaded.Save(saved.Path().c_str(), u"fuzz");
  if (loaded.Modified()) Fail("a save left the list modified");
  IniCacheFlush(saved.Path().c_str());
  IniCacheReload(saved.Path().c_str());
  HotSpots reloaded;
  reloaded.Load(saved.Path().c_str(), u"fuzz");
  // What the file can hold: text within Latin-1, without line ends.
  std::vector<std::u16string> savable;
  for (const HotSpot& definition : loaded.Definitions()) {
    std::u16string written = definition.Write();
    if (std::all_of(written.begin(), written.end(),
                    [](char16_t c) { return c <= 0xFF && c != u'\r' && c != u'\n'; }))
      savable.push_back(std::move(written));
  }
  if (reloaded.Definitions().size() != savable.size()) Fail("a saved definition was lost or gained");
  if (reloaded.Foreground() != loaded.Foreground() || reloaded.Background() != loaded.Background() ||
      reloaded.Enabled() != loaded.Enabled())
    Fail("the saved colours or On came back changed");
  for (size_t i = 0; i < savable.size(); ++i) {
    if (savable[i].size() > kReadUnits) continue;
    if (reloaded.Definitions()[i].Write() != savable[i]) Fail("a saved definition came back changed");
  }
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile file("hotspots.hsp");
  static const ScratchFile saved("saved.hsp");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckDefinitionText(Latin1ToUtf16(bytes));
  file.Write(data, size);
  saved.Write(nullptr, 0);
  IniCacheReload(file.Path().c_str());
  IniCacheReload(saved.Path().c_str());
  HotSpots loaded;
  loaded.Load(file.Path().c_str(), u"fuzz.dll");
  CheckSorted(loaded);
  CheckSaveAndLoad(loaded, saved);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
