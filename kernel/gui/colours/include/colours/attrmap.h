// The attribute map of a GUI session: turns the attribute of a screen cell
// (flags and two colour numbers) into the palette indexes and drawing flags
// the terminal window paints with, and holds the colour scheme that decides
// them: the palette, the map from the emulation's colour numbers to palette
// indexes, 256 attribute colour entries (indexed by the low byte of a cell's
// flags), 16 field-kind entries, the bold, dim and reverse rules, the cursor
// colours and the background graphic, with the names the configuration
// dialogs show. Schemes come from the session's colour file or, as the
// session's own "(custom)" scheme, from its configuration file
// (attrmapscheme.cpp).
//
// A map is copied as a whole: every table, the palette and the names; the
// copy's store is bound to no file.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "colours/colourpalette.h"
#include "framework/profilestore.h"

namespace ql {

// One attribute colour entry: its palette indexes, the display flags that
// replace a cell's low byte (bits 0 to 7 and 15 are used), and whether its
// colours apply instead of the normal ones.
struct AttrColour {
  uint32_t foreground = 7;
  uint32_t background = 0;
  uint32_t features = 0;
  uint8_t explicitColours = 0;
  bool operator==(const AttrColour&) const = default;
};

// The colours of one field kind, and whether they replace the cell's colours
// and its display flags.
struct FieldColour {
  uint32_t foreground = 0;
  uint32_t background = 15;
  uint32_t features = 0;
  uint8_t overrideColours = 0;
  uint8_t overrideFeatures = 0;
  bool operator==(const FieldColour&) const = default;
};

// What a cell is painted with: display flags, the palette indexes of its
// text, its background and the lines drawn with it, and whether its
// background differs from the normal one (the painter then never draws it
// transparent).
struct DisplayAttr {
  uint32_t flags = 0;
  uint32_t foreground = 0;
  uint32_t background = 0;
  uint32_t lineColour = 0;
  uint8_t explicitBackground = 0;
  bool operator==(const DisplayAttr&) const = default;
};

// The name of the session's own scheme, kept in its configuration file.
inline constexpr char16_t kCustomScheme[] = u"(custom)";
// Ends the list of field words SetFieldKinds takes.
inline constexpr uint32_t kFieldListEnd = 0xFFFFFFFF;

// What an attribute map asks of the session it belongs to.
class AttrMapOwner {
 public:
  virtual ~AttrMapOwner() = default;
  // Set while the emulation has read the normal colours since the last
  // reload: a loaded scheme then decides the normal attribute.
  virtual bool NormalColourLock() const = 0;
  // The session's colour file, where the named schemes are.
  virtual std::u16string ColourFile() const = 0;
  // The emulation module's short name, which names the configuration file's
  // section of that emulation's scheme.
  virtual std::u16string EmulationShortName() const = 0;
  // The scheme the bound emulation module suggests; empty when none is bound
  // or it suggests none.
  virtual std::u16string SuggestedScheme() = 0;
};

class AttrMap {
 public:
  static constexpr uint32_t kEntries = 256;
  static constexpr uint32_t kAttrTexts = 17;
  static constexpr uint32_t kFieldKinds = 16;
  static constexpr uint32_t kColoursUsed = 16;

  // A map with the default scheme; the owner (null for a temporary map) must
  // outlive it. Its store is of the kind the host's pre-initialise flags ask
  // for (bit 0: registry profiles).
  explicit AttrMap(AttrMapOwner* owner = nullptr);
  AttrMap(const AttrMap& other) = default;
  AttrMap& operator=(const AttrMap& other) = default;
  ~AttrMap();

  // The built-in scheme and tables (below each member).
  void SetDefaults();
  // Builds the process's translated attribute and field-kind names, in the
  // kernel's language, once.
  static void InitNames();

  // ---- painting ----
  // The cell's colours and flags: its entry's or the normal colours (or the
  // cell's own colour numbers in a display mode that has them), flags less
  // the suppression mask, then bold or dim, reverse and invisible applied.
  DisplayAttr GetDisplayAttr(const CellAttr& cell, uint32_t suppress) const;
  DisplayAttr ComputeBaseColours(const CellAttr& cell) const;
  // The foreground and line colour transformed by the mode (see
  // TransformColour).
  static void ApplyIntensity(DisplayAttr& attribute, int32_t mode);
  // Mode 0 adds 1, 1 subtracts 1, 2 sets bit 3, 3 clears it, 4 toggles it;
  // other modes leave the colour.
  static uint32_t TransformColour(uint32_t colour, int32_t mode);
  // The field kind's colours and flags over a cell's, as its entry's
  // override flags say.
  DisplayAttr ApplyFieldColour(DisplayAttr attribute, uint32_t fieldWord) const;
  const ColourPalette& Palette() const { return palette_; }
  ColourPalette& Palette() { return palette_; }
  COLORREF PaletteColour(uint32_t index) const { return palette_.GetColour(index); }
  // The normal background's palette index: the window's own background.
  uint32_t BackgroundIndex() const { return normalDisplay_.background; }

  // ---- tables ----
  // A zeroed entry for an index above 255.
  AttrColour GetAttrColour(uint32_t index) const;
  // Ignored above 255; entry 0 gives every entry that is not explicit its
  // colours.
  void SetAttrColour(uint32_t index, const AttrColour& entry);
  // The normal display attribute takes entry 0's colours.
  void UpdateNormal();
  // Every entry 1 to 255 that is not explicit takes entry 0's colours.
  void PropagateNormal();
  // The palette index of a colour number; 0 beyond the entry count.
  uint32_t GetColourNumber(uint32_t number) const;
  void SetColourNumber(uint32_t number, uint32_t index);
  // The smallest colour number that maps to the index; 0 when none does.
  uint32_t FindColourNumber(uint32_t index) const;
  // Entry 0 for a kind out of range.
  FieldColour GetFieldColour(uint32_t kind) const;
  void SetFieldColour(uint32_t kind, const FieldColour& entry);
  // The name (or the code) of attribute index 0 to 15; empty above.
  std::u16string GetAttrText(uint32_t index, bool name) const;
  std::u16string GetEntryName(uint32_t number) const;
  std::u16string GetFieldKindName(uint32_t kind) const;
  // Marks the kinds (top four bits) of the field words, a list ended by
  // kFieldListEnd (null: none); fields are coloured while any is marked.
  void SetFieldKinds(const uint32_t* fieldWords);
  bool IsFieldKindMarked(uint32_t fieldWord) const;
  bool ColoursFields() const { return fieldColouring_; }
  bool IsEntryUsed(uint32_t index) const { return index < kEntries && usedEntries_[index]; }
  // The entries of the emulation's colour table (the colour-number map).
  uint32_t EntryCount() const { return entryCount_; }

  // ---- the emulation's colour table ----
  void SetDisplayMode(int32_t displayMode, int32_t featuresUsed);
  // Marks only the listed entries used, naming those with a name.
  void SetAttrNames(int32_t count, const DisplayEntryNameRecord* records);
  // Codes and names of the emulation's own attribute bits.
  void SetExtraAttributes(int32_t count, const DisplayExtraAttributeRecord* records);
  // The normal attribute: flags 0 and the cell's two colour numbers.
  void SetNormalColours(const CellAttr& cell);
  // What the emulation set, back to the built-in state.
  void ResetEmulationTables();

  // ---- schemes (attrmapscheme.cpp) ----
  // Reads the scheme of the section; what the file lacks stays as it was.
  void LoadScheme(std::u16string_view file, std::u16string_view section);
  // Replaces the section by the map's scheme.
  void SaveScheme(std::u16string_view file, std::u16string_view section);
  // A named scheme from the colour file; "(custom)" or an empty name the
  // configuration file's own.
  void SelectScheme(std::u16string_view configFile, std::u16string_view name);
  // The scheme the configuration file selects for the session's emulation.
  void LoadSchemeSelection(std::u16string_view configFile);
  // Records the current scheme in the configuration file (with the scheme
  // itself when it is the custom one).
  void SaveSchemeSelection(std::u16string_view configFile);
  // The current scheme's new name; the custom name keeps the name before it.
  void RenameScheme(std::u16string_view name);
  bool IsCustomScheme() const { return schemeName_ == kCustomScheme; }
  const std::u16string& SchemeName() const { return schemeName_; }
  const std::u16string& PreviousSchemeName() const { return previousSchemeName_; }
  bool SchemeChanged() const { return schemeChanged_; }

  // ---- colour-file access: keys of the section (null: the current one) of
  // the store's file; each answers 0 ----
  int32_t ReadBool(bool& value, const char16_t* key, const char16_t* section = nullptr);
  int32_t ReadInt(int32_t& value, const char16_t* key, const char16_t* section = nullptr);
  int32_t ReadIntValue(int32_t defaultValue, const char16_t* key, const char16_t* section = nullptr);
  // At most 1023 characters.
  int32_t ReadString(std::u16string& value, const char16_t* key, const char16_t* section = nullptr);
  int32_t WriteBool(bool value, const char16_t* key, const char16_t* section = nullptr);
  int32_t WriteInt(int32_t value, const char16_t* key, const char16_t* section = nullptr);
  int32_t WriteString(const std::u16string& value, const char16_t* key, const char16_t* section = nullptr);
  const std::u16string& ColourFilePath() const { return colourFilePath_; }
  // The kind of profile store the map reads and writes schemes with.
  int32_t ColourStoreKind() const { return store_->Kind(); }
  const std::u16string& CurrentSection() const { return currentSection_; }

  // ---- the scheme's settings ----
  CellAttr NormalAttribute() const { return normal_; }
  const DisplayAttr& NormalDisplayAttribute() const { return normalDisplay_; }
  int32_t DisplayMode() const { return displayMode_; }
  int32_t FeaturesUsed() const { return featuresUsed_; }
  uint32_t ExtraAttributeMask() const { return extraAttributeMask_; }
  int32_t ReverseMode() const { return reverseMode_; }
  uint32_t ReverseColour() const { return reverseColour_; }
  void SetReverse(int32_t mode, uint32_t colour) {
    reverseMode_ = mode;
    reverseColour_ = colour;
  }
  int32_t BoldMode() const { return boldMode_; }
  int32_t DimMode() const { return dimMode_; }
  void SetIntensityModes(int32_t bold, int32_t dim) {
    boldMode_ = bold;
    dimMode_ = dim;
  }
  // Mode 1: the cursor cell is drawn in the two cursor colour numbers.
  int32_t CursorMode() const { return cursorMode_; }
  uint32_t CursorForeground() const { return cursorForeground_; }
  uint32_t CursorBackground() const { return cursorBackground_; }
  bool UseBgGraphic() const { return useBgGraphic_; }
  const std::u16string& GraphicFile() const { return graphicFile_; }
  int32_t GraphicMode() const { return graphicMode_; }
  void SetBackgroundGraphic(bool use, std::u16string file, int32_t mode) {
    useBgGraphic_ = use;
    graphicFile_ = std::move(file);
    graphicMode_ = mode;
  }
  bool Draw3DLines() const { return draw3DLines_; }
  // Separator lines are drawn in entry 0's foreground.
  uint32_t SeparatorColour() const { return separatorColour_; }

 private:
  // Copies as a new store of the same kind, bound to no file.
  class ColourStore {
   public:
    explicit ColourStore(int32_t kind) : store_(std::make_unique<TProfileStore>(kind)) {}
    ColourStore(const ColourStore& other) : ColourStore(other->Kind()) {}
    ColourStore& operator=(const ColourStore& other) {
      store_ = std::make_unique<TProfileStore>(other->Kind());
      return *this;
    }
    TProfileStore* operator->() const { return store_.get(); }
    TProfileStore& operator*() const { return *store_; }

   private:
    std::unique_ptr<TProfileStore> store_;
  };

  // The store of the host's kind, no colour file and no current section.
  void InitColourStore();
  const char16_t* SectionOr(const char16_t* section) const;
  // The attribute names, and the codes too when asked, back to the built-in
  // ones.
  void ResetAttrTexts(bool codes);
  // Entry names empty, field-kind names built in.
  void ResetNames();
  int32_t StoreKind() const { return store_->Kind(); }
  // The scheme's keys (attrmapscheme.cpp).
  std::u16string ReadList(const char16_t* section, const char16_t* key);
  void ReadColourNumbers(const char16_t* section);
  void ReadFeatures(const char16_t* section);
  void ReadFields(const char16_t* section);
  void ReadSettings();
  void WriteTables(const char16_t* section);
  void WriteSettings();

  ColourStore store_;
  std::u16string colourFilePath_;
  std::u16string currentSection_;
  AttrMapOwner* owner_;
  bool schemeChanged_ = false;
  int32_t displayMode_ = 0;
  int32_t featuresUsed_ = 0;
  uint32_t extraAttributeMask_ = 0;
  uint32_t reverseColour_ = 8;
  std::array<AttrColour, kEntries> attrColours_{};
  std::array<std::u16string, kAttrTexts> attrCodes_;
  std::array<std::u16string, kAttrTexts> attrNames_;
  std::array<uint32_t, kEntries> colourNumberMap_{};
  std::array<std::u16string, kEntries> entryNames_;
  std::array<std::u16string, kFieldKinds> fieldKindNames_;
  std::array<uint8_t, kFieldKinds> fieldKindMarks_{};
  bool fieldColouring_ = false;
  uint32_t entryCount_ = kEntries;
  std::bitset<kEntries> usedEntries_;
  uint32_t coloursUsed_ = kColoursUsed;
  CellAttr normal_{0, 0, 7};
  DisplayAttr normalDisplay_{};
  std::array<FieldColour, kFieldKinds> fieldColours_{};
  std::u16string schemeName_;
  std::u16string previousSchemeName_;
  ColourPalette palette_;
  int32_t reverseMode_ = 0;
  int32_t boldMode_ = 2;
  int32_t dimMode_ = 3;
  int32_t cursorMode_ = 0;
  uint32_t cursorForeground_ = 0;
  uint32_t cursorBackground_ = 0;
  bool useBgGraphic_ = false;
  std::u16string graphicFile_;
  int32_t graphicMode_ = 0;
  bool draw3DLines_ = false;
  uint32_t separatorColour_ = 0;
};

}  // namespace ql
