// The screen font set of a terminal window: for each font index (0 the base
// font, 6 the Unicode/DBCS font, 7 the symbol font "QuillonS") five size
// variants, one per kind of line and character doubling, all derived from
// the window's cell. Fonts are described by font specs from the window's
// properties or from entries of the section "Fonts" of the global INI file,
// which may name a font file to add first; the font creator fits them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/fontspec.h"
#include "guifonts/fontcreator.h"

namespace ql {

class TFontsOwner;

struct FontSlot {
  HFONT font = nullptr;
  // The size asked for, replaced by the font's actual size when one was made.
  int32_t cellWidth = 0;
  int32_t cellHeight = 0;
  // The size the creator reported; 0 without a font.
  int32_t actualWidth = 0;
  int32_t actualHeight = 0;
  TFontSpec spec{u""};
  // The font file installed for the index (bank 0 only), or empty.
  std::u16string fontFile;
};

// What the window chooses a font by: the font index and the doubling flags.
struct FontKey {
  static constexpr int32_t kDoubleWidth = 1;
  static constexpr int32_t kDoubleHeightTop = 2;
  static constexpr int32_t kDoubleHeightBottom = 4;
  // A double-width character on a line that is already doubled.
  static constexpr int32_t kDoubledCharacter = 8;

  int32_t fontIndex = 0;
  int32_t flags = 0;
};

class TScreenFonts {
 public:
  static constexpr int32_t kBanks = 5;
  // Font indices from this one on are refused: 80, the overline index of a
  // session that named none, matches no font.
  static constexpr int32_t kFontIndexLimit = 80;

  // Fit mode 1, N = 2, ten empty slots.
  explicit TScreenFonts(TFontsOwner& owner);
  // Deletes the fonts and removes the installed font files.
  ~TScreenFonts();
  TScreenFonts(const TScreenFonts&) = delete;
  TScreenFonts& operator=(const TScreenFonts&) = delete;

  // Rebuilds the specs of fonts 0, 6 and 7 from the window's properties and
  // the section "Fonts" and deletes every font (the next SetCellSize makes
  // them); clears the screen first when fonts were loaded before (N > 2).
  void Reload();
  // Font 0 through the default chain: the global property "windows", then
  // "QLS1", then the built-in "qls1" from "qls1.fon".
  void LoadDefaultFont();
  // Stores the spec in the index's slots of all five banks and installs the
  // file (a bare name in the global configuration directory): 0 when a file
  // was installed, else 1. A spec that is absent or has an empty face
  // changes nothing.
  int32_t SetFont(int32_t index, const TFontSpec* spec, const std::u16string* file);
  // SetFont with the entry of the section "Fonts" that the name's key
  // names, after the name's options "/u" (underline), "/s" (strike-out) and
  // "/o" (this index is the overline font).
  int32_t SetFontByName(int32_t index, std::u16string_view name);
  // Deletes every font; with a context, makes bank 0 at that cell.
  void SetCellSize(HDC dc, int32_t height, int32_t width);
  // The size font 0 really has for that cell.
  void ProbeCellSize(int32_t& height, int32_t& width);
  // The font of the key's slot (its bank made first when needed); null for
  // a slot without a font or an index not below N.
  HFONT FontFor(FontKey key);
  // The position of the key's slot (its bank made first when needed); -1 for
  // an index not below N.
  int32_t SlotFor(FontKey key);
  // Makes room for n font indices per bank, keeping the slots below n.
  void Resize(int32_t n);

  // The bank of the doubling flags.
  static int32_t BankOf(int32_t flags);

  const FontSlot& Slot(int32_t position) const { return slots_.at(static_cast<size_t>(position)); }
  int32_t SlotCount() const { return count_; }
  int32_t BankStart(int32_t bank) const { return bank == 0 ? 0 : bankStarts_[static_cast<size_t>(bank - 1)]; }
  uint8_t FitMode() const { return fitMode_; }
  void SetFitMode(uint8_t fitMode) { fitMode_ = fitMode; }
  bool SymbolFontAvailable() const { return symbolFontAvailable_ != 0; }
  bool BankCreated(int32_t bank) const { return bank == 0 || bankCreated_[static_cast<size_t>(bank - 1)] != 0; }
  TFontCreator& Creator() { return *creator_; }

 private:
  // Deletes every font handle and zeroes the cell sizes.
  void FreeFonts();
  TFontRequest RequestFor(const TFontSpec& spec) const;
  void CreateSlot(int32_t position, int32_t height, int32_t width);
  void CreateBank(int32_t bank);

  TFontsOwner& owner_;
  uint8_t fitMode_ = 1;
  std::array<uint8_t, 4> bankCreated_{};
  uint8_t symbolFontAvailable_ = 0;
  int32_t count_ = 0;
  std::array<int32_t, 4> bankStarts_{};
  std::vector<FontSlot> slots_;
  std::unique_ptr<TFontCreator> creator_;
};

}  // namespace ql
