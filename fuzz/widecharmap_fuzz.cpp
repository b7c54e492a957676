// Wide-character maps on arbitrary conversion files: the input is loaded as
// each of the default conversion sections, once growing the map to what the
// file names and once into a fixed range, and every code is translated. A
// fixed range keeps its extent, codes outside the map keep their value and a
// translated text agrees with the map code by code.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "framework/inicache.h"
#include "framework/widecharmap.h"
#include "fuzzfail.h"
#include "scratchfile.h"

namespace ql::fuzz {

namespace {

constexpr const char16_t* kSections[] = {u"Default Clipboard Unicode", u"Default Clipboard ANSI", u"Default Printer",
                                         u"Default Printer1"};
constexpr uint32_t kCodes = 0x10000;
constexpr uint16_t kFixedFirst = 0x20;
constexpr uint32_t kFixedCount = 0xE0;

void CheckTranslation(const TWideCharMap& map) {
  static std::vector<uint16_t> codes(kCodes);
  for (uint32_t code = 0; code < kCodes; ++code) codes[code] = static_cast<uint16_t>(code);
  map.Translate(codes.data(), codes.size());
  for (uint32_t code = 0; code < kCodes; ++code) {
    const auto value = static_cast<uint16_t>(code);
    if (codes[code] != map.Map(value)) Fail("a translated code differs from the map");
    const bool inside = value >= map.First() && code - map.First() < map.Size();
    if (!inside && codes[code] != value) Fail("a code outside the map changed");
  }
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile file("fuzz.cmp");
  file.Write(data, size);
  IniCacheReload(file.Path().c_str());
  for (const char16_t* section : kSections) {
    TWideCharMap growing;
    growing.Load(file.Path().c_str(), section);
    CheckTranslation(growing);

    TWideCharMap fixed;
    fixed.SetClearOnLoad(false);
    fixed.SetRange(kFixedFirst, kFixedCount);
    fixed.SetFixedRange(true);
    fixed.Load(file.Path().c_str(), section);
    if (fixed.First() != kFixedFirst || fixed.Size() != kFixedCount) Fail("a fixed range changed its extent");
    CheckTranslation(fixed);
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
