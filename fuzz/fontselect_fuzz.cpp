// The character font map and the screen font set's named entries on an
// arbitrary global INI file: "FontSelect" and the sections it names go
// through TCharFontMap::Load, every key of "Fonts" (with the options "/o",
// "/u" and "/s" in turn) through SetFontByName. Every entry of the map must
// hold a font index that a section assigns, the slot table must keep its
// shape, and each face must fit its field.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/configdirs.h"
#include "framework/inicache.h"
#include "fuzzfail.h"
#include "guifonts/charfontmap.h"
#include "guifonts/fontsowner.h"
#include "guifonts/screenfonts.h"
#include "scratchfile.h"

namespace ql::fuzz {

namespace {

// The session's share, headless: no trace log, no window.
class Owner final : public TFontsOwner {
 public:
  explicit Owner(const std::u16string& iniPath) { dirs_.SetIniPath(iniPath); }
  TDebugLog* FontTraceLog() override { return nullptr; }
  HWND FontWindow() override { return nullptr; }
  const TConfigDirs& FontConfigDirs() override { return dirs_; }
  TFontSpec& BaseFontSpec() override { return base_; }
  std::u16string BaseFontFile() override { return {}; }
  TFontSpec& DbcsFontSpec() override { return dbcs_; }
  std::u16string DefaultFontName() override { return u"qls1"; }
  void SetOverlineFontIndex(int32_t index) override { overline = index; }
  TCharFontMap& CharFontMap() override { return map; }
  void ClearScreenAndHistory() override {}

  TCharFontMap map;
  int32_t overline = 80;

 private:
  TConfigDirs dirs_;
  TFontSpec base_{u""};
  TFontSpec dbcs_{u""};
};

std::vector<std::u16string> Keys(const std::u16string& iniPath) {
  std::u16string list(4096, u'\0');
  list.resize(IniReadString(u"Fonts", nullptr, u"", list.data(), 4096, iniPath.c_str()));
  std::vector<std::u16string> keys;
  for (size_t start = 0; start < list.size();) {
    const size_t end = std::min(list.find(u'\0', start), list.size());
    if (end > start) keys.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return keys;
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  static const ql::fuzz::ScratchFile ini("quillon.ini");
  ini.Write(data, size);
  IniCacheReload(ini.Path().c_str());

  Owner owner(ini.Path());
  owner.map.Reset();
  owner.map.Load(ini.Path());
  for (uint32_t code = 0; code < TCharFontMap::kCodeUnits; ++code) {
    const uint8_t index = owner.map.FontIndexOf(static_cast<char16_t>(code));
    if (index != kBaseFontIndex && index != kDbcsFontIndex && index != kSymbolFontIndex)
      Fail("a code unit on a font no section assigns");
  }

  TScreenFonts fonts(owner);
  const char16_t* const options[] = {u"", u"/o", u"/u/s", u"/"};
  int32_t index = 0;
  for (const std::u16string& key : Keys(ini.Path())) {
    const std::u16string name = key + options[index % 4];
    const int32_t result = fonts.SetFontByName(index, name);
    if (result != 0 && result != 1) Fail("SetFontByName answered neither 0 nor 1");
    if (index % 4 == 1 && owner.overline != index) Fail("/o did not name the overline font");
    index = (index + 1) % 12;
  }
  if (fonts.SlotCount() < 2 || fonts.SlotCount() > TScreenFonts::kFontIndexLimit) Fail("a slot table out of shape");
  for (int32_t position = 0; position < TScreenFonts::kBanks * fonts.SlotCount(); ++position) {
    const FontSlot& slot = fonts.Slot(position);
    if (slot.spec.logFont.lfFaceName[LF_FACESIZE - 1] != u'\0') Fail("a face without its terminator");
    if (slot.font) Fail("a font made without a cell size");
    if (position >= fonts.SlotCount() && !slot.fontFile.empty()) Fail("a font file outside bank 0");
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
