#include "guisession/conversionmaps.h"

#include "framework/kernelerrors.h"
#include "framework/profilestore.h"

namespace ql {

namespace {

// Map names are read up to this many units.
constexpr uint32_t kMapNameUnits = 200;

std::u16string MapName(TProfileStore& store, const char16_t* section) {
  char16_t name[kMapNameUnits + 1] = {};
  store.ReadString(section, u"Map", u"Default", name, kMapNameUnits + 1);
  return name;
}

}  // namespace

int32_t LoadConversionMaps(const ConversionMaps& maps, const std::u16string& charMapFile,
                           const std::u16string& configFile, int32_t storeKind) {
  TProfileStore store(storeKind);
  store.Open(configFile, false);
  const std::u16string clipboard = MapName(store, u"Clipboard Conversions");
  const int32_t result = maps.clipboardAnsi.Load(charMapFile.c_str(), (clipboard + u" Clipboard ANSI").c_str());
  if (result != TE_OK) return result;
  maps.clipboardUnicode.Load(charMapFile.c_str(), (clipboard + u" Clipboard Unicode").c_str());
  const std::u16string printer = MapName(store, u"Printer Conversions");
  maps.printer.Load(charMapFile.c_str(), (printer + u" Printer").c_str());
  maps.secondPrinter.Load(charMapFile.c_str(), (printer + u" Printer1").c_str());
  return TE_OK;
}

}  // namespace ql
