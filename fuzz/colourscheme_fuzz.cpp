// Colour schemes on arbitrary files: the input is both the colour file and
// the configuration file. The configuration's selection is loaded, then the
// scheme of that name, and saved; a fresh map that loads what was saved must
// hold the same scheme.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "colours/attrmap.h"
#include "framework/inicache.h"
#include "fuzzfail.h"
#include "scratchfile.h"

namespace ql::fuzz {

namespace {

struct FuzzSession : AttrMapOwner {
  bool NormalColourLock() const override { return lock; }
  std::u16string ColourFile() const override { return colourFile; }
  std::u16string EmulationShortName() const override { return u"termvt"; }
  std::u16string SuggestedScheme() override { return {}; }
  bool lock = false;
  std::u16string colourFile;
};

// The palette as a file keeps it: 24 bits and the palette-relative flag.
COLORREF Stored(COLORREF colour) { return (colour & 0xFFFFFF) | kPaletteRelative; }

void CheckSame(const AttrMap& saved, const AttrMap& loaded) {
  for (uint32_t i = 0; i < AttrMap::kEntries; ++i) {
    if (saved.GetAttrColour(i) != loaded.GetAttrColour(i)) Fail("an attribute colour entry changed");
    if (saved.GetColourNumber(i) != loaded.GetColourNumber(i)) Fail("a colour number changed");
  }
  for (uint32_t kind = 0; kind < AttrMap::kFieldKinds; ++kind)
    if (saved.GetFieldColour(kind) != loaded.GetFieldColour(kind)) Fail("a field colour changed");
  for (uint32_t index = 0; index < ColourPalette::kColours; ++index)
    if (Stored(saved.PaletteColour(index)) != loaded.PaletteColour(index)) Fail("a palette colour changed");
  if (saved.DimMode() != loaded.DimMode() || saved.BoldMode() != loaded.BoldMode() ||
      saved.ReverseMode() != loaded.ReverseMode() || saved.ReverseColour() != loaded.ReverseColour() ||
      saved.CursorMode() != loaded.CursorMode() || saved.CursorForeground() != loaded.CursorForeground() ||
      saved.CursorBackground() != loaded.CursorBackground() || saved.UseBgGraphic() != loaded.UseBgGraphic() ||
      saved.GraphicMode() != loaded.GraphicMode() || saved.Draw3DLines() != loaded.Draw3DLines())
    Fail("a scheme setting changed");
  if (saved.NormalDisplayAttribute() != loaded.NormalDisplayAttribute()) Fail("the normal colours changed");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile input("input.clr");
  static const ScratchFile output("output.clr");
  input.Write(data, size);
  output.Write(nullptr, 0);
  IniCacheReload(input.Path().c_str());
  IniCacheReload(output.Path().c_str());

  FuzzSession session;
  session.colourFile = input.Path();
  session.lock = size > 0 && (data[0] & 1);
  AttrMap map(&session);
  map.LoadSchemeSelection(input.Path());
  map.LoadScheme(input.Path(), u"Colours_" + map.SchemeName());
  map.SaveScheme(output.Path(), u"Colours_Fuzz");

  AttrMap loaded(&session);
  loaded.LoadScheme(output.Path(), u"Colours_Fuzz");
  CheckSame(map, loaded);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
