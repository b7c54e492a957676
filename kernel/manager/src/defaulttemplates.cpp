#include "defaulttemplates.h"

#include "manager/defaultscheme.h"
#include "text/format.h"

namespace ql {

namespace {

constexpr int kPaletteCount = 8;
constexpr int kPaletteEntries = 32;
constexpr int kColourCount = 256;
constexpr int kFeatureLines = 16;
constexpr int kFeaturesPerLine = 16;

// The first palette holds the scheme's sixteen colours; the rest of every
// palette is 0.
std::string PaletteLine(int index) {
  std::string line = FormatA("Palette%d=", index);
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    const bool ownColour = index == 0 && entry < static_cast<int>(kDefaultPalette.size());
    line += ownColour ? FormatA("%x ", kDefaultPalette[entry]) : "0 ";
  }
  return line + "\n";
}

std::string ColoursLine() {
  std::string line = "Colours0=";
  for (int index = 0; index < kColourCount; ++index) line += FormatA("%d ", DefaultColourEntry(index));
  return line + "\n";
}

// Pairs of a feature code and a flag.
std::string FeatureLine(int line) {
  std::string text = FormatA("Feature%d=", line);
  for (int pair = 0; pair < kFeaturesPerLine; ++pair) {
    if (line == 0 && pair == 0) {
      text += "f0000 1 ";
    } else if (line == 1 && pair == 4) {
      text += "7080014 1 ";
    } else {
      text += FormatA("f00%02x 0 ", line * kFeaturesPerLine + pair);
    }
  }
  return text + "\n";
}

ConfigTemplate MakeColourTemplate() {
  ConfigTemplate lines = {"[ColourSchemes]\n", "Terminal=1\n", "\n", "[Colours_Terminal]\n"};
  for (int index = 0; index < kPaletteCount; ++index) lines.push_back(PaletteLine(index));
  lines.push_back(ColoursLine());
  for (int line = 0; line < kFeatureLines; ++line) lines.push_back(FeatureLine(line));
  for (const char* line : {"Dim=4\n", "Bold=4\n", "UseBgGraphic=0\n", "GraphicFile=\n", "GraphicMode=0\n",
                           "Reverse=0 8\n", "CursorColr=0 8\n", "ColoursUsed=16\n", "\n", "[Version]\n", "Major=1\n"})
    lines.push_back(line);
  return lines;
}

}  // namespace

int DefaultColourEntry(int colourNumber) {
  if (colourNumber >= 1 && colourNumber <= 7) return colourNumber + 8;
  if (colourNumber == 83 || colourNumber == 84) return 8;
  return colourNumber;
}

const ConfigTemplate& SessionConfigTemplate() {
  static const ConfigTemplate lines = {
      "[Version]\n",
      "Major=2\n",
      "\n",
      "[Session]\n",
      "Description=%%T - %%S\n",
      "StatusBarText=%%H%%,%%P%%,%%M%%,%%B%%,%%U%%,%%A%%,%%L\n",
      "IconCaption=%S\n",
      "Emulation=ansi.dll\n",
      "Communications=telnet.dll\n",
      "FileTransfer=\n",
      "\n",
      "[Display]\n",
      "BaseFontFile=\n",
      "AutoScale=1\n",
      "SmoothScaling=1\n",
      "BaseFont=45 20 0 0 400 0 0 0 0 32 45 239 1 \"Courier New\"\n",
      "DisconScreenMode=1\n",
      "DisconScreeenBgColour=300000\n",
      "DisconScreeenFgColour=808080\n",
      "\n",
      "[Colours]\n",
      "Scheme=Terminal\n",
  };
  return lines;
}

const ConfigTemplate& CharMapTemplate() {
  static const ConfigTemplate lines = {"[Version]\n", "Major=2\n"};
  return lines;
}

const ConfigTemplate& ColourTemplate() {
  static const ConfigTemplate lines = MakeColourTemplate();
  return lines;
}

const ConfigTemplate& VersionOneTemplate() {
  static const ConfigTemplate lines = {"[Version]\n", "Major=1\n"};
  return lines;
}

}  // namespace ql
