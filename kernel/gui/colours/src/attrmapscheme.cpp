// Colour schemes: a scheme's section of the colour file (or the custom
// scheme's of the configuration file) key by key, and which scheme a
// configuration file selects.
#include <optional>
#include <string>

#include "colours/attrmap.h"
#include "framework/textreader.h"
#include "schemevalues.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql {
namespace {

constexpr char16_t kColoursKey[] = u"Colours0";
constexpr char16_t kSchemeKey[] = u"Scheme";
constexpr char16_t kSelectionSection[] = u"Colours";
// The two names are built in opposite directions: "Colours_" plus a scheme name holds a scheme,
// while an emulation's short name plus "_Colours" holds that emulation's choice.
constexpr char16_t kSchemePrefix[] = u"Colours_";
constexpr char16_t kEmulationSuffix[] = u"_Colours";
constexpr uint32_t kEntriesPerFeatureKey = 16;
constexpr uint32_t kFeatureKeys = 16;
// The features an entry word keeps: the cell's low byte and bit 15.
constexpr uint32_t kStoredFeatures = 0x80FF;
// Units of a selected scheme's name, with its NUL.
constexpr uint32_t kSchemeNameUnits = 128;
// Units a list value is read into: room for the longest the map writes,
// 256 numbers of ten digits and a blank each.
constexpr uint32_t kListUnits = 4096;

std::u16string SchemeSection(std::u16string_view name) { return kSchemePrefix + std::u16string(name); }

// Background in bits 24 to 31, foreground in 16 to 23, features below. Foreground 7, background 1
// and features 4 give 0x01070004, which WordForeground and WordBackground take apart again.
uint32_t EntryWord(uint32_t foreground, uint32_t background, uint32_t features) {
  return ((background & 0xFF) << 24) | ((foreground & 0xFF) << 16) | (features & 0xFFFF);
}
uint32_t WordForeground(uint32_t word) { return (word >> 16) & 0xFF; }
uint32_t WordBackground(uint32_t word) { return word >> 24; }

// The trailing blank separates the flag from the number that follows it in the list.
std::u16string Flag(bool on) { return on ? u"1 " : u"0 "; }

// The numbers of a value read in turn; the first that does not read ends
// the value.
class NumberList {
 public:
  // text_ must stay declared before reader_: members are initialised in declaration order, and the
  // reader is built from the stored text.
  explicit NumberList(std::u16string text) : text_(std::move(text)), reader_(text_) {}
  bool Hex(uint32_t& value) { return Take(reader_.ReadUInt32(16), value); }
  bool Decimal(uint32_t& value) { return Take(reader_.ReadUInt32(10), value); }
  // As with the other readers here, the value is written only on success, so callers can pass a
  // map's members directly and keep the old setting when a list runs short.
  bool Decimal(int32_t& value) {
    const std::optional<int32_t> number = reader_.ReadInt32();
    if (number) value = *number;
    return number.has_value();
  }
  bool Flag(uint8_t& value) {
    int32_t number = 0;
    if (!Decimal(number)) return false;
    value = number != 0 ? 1 : 0;
    return true;
  }

 private:
  static bool Take(std::optional<uint32_t> number, uint32_t& value) {
    if (number) value = *number;
    return number.has_value();
  }
  const std::u16string text_;
  TextReader reader_;
};

}  // namespace

// ---- loading --------------------------------------------------------------------

void AttrMap::LoadScheme(std::u16string_view file, std::u16string_view section) {
  store_->Open(file, false);
  // The palette gets the file and store kind because it reads its key by itself, not through
  // store_.
  palette_.Read(file, section, StoreKind());
  const std::u16string sectionName(section);
  ReadColourNumbers(sectionName.c_str());
  ReadFeatures(sectionName.c_str());
  // This has to follow both reads above, as it searches the new colour-number map for entry 0's
  // new colours. The background goes into colour1 and the foreground into colour2, as in the
  // cells.
  if (owner_ && owner_->NormalColourLock()) {
    normal_ = CellAttr{0, static_cast<uint8_t>(FindColourNumber(attrColours_[0].background)),
                       static_cast<uint8_t>(FindColourNumber(attrColours_[0].foreground))};
  }
  // ReadFeatures writes the entries directly and not through SetAttrColour, so the normal colours
  // are derived from entry 0 here.
  UpdateNormal();
  PropagateNormal();
  ReadFields(sectionName.c_str());
  // ReadSettings names no section and so reads from the current one, which must therefore be set
  // first.
  currentSection_ = sectionName;
  ReadSettings();
}

std::u16string AttrMap::ReadList(const char16_t* section, const char16_t* key) {
  std::u16string text(kListUnits, u'\0');
  store_->ReadString(section, key, u"", text.data(), kListUnits);
  // The buffer is cut at its first NUL. A missing key gives an empty text, from which no number
  // reads, so the tables stay as they were.
  text.resize(Length(text.c_str()));
  return text;
}

void AttrMap::ReadColourNumbers(const char16_t* section) {
  NumberList numbers(ReadList(section, kColoursKey));
  // The condition does the reading. A list of 16 numbers replaces entries 0 to 15 and leaves the
  // rest.
  for (uint32_t n = 0; n < entryCount_ && numbers.Decimal(colourNumberMap_[n]); ++n) {
  }
}

void AttrMap::ReadFeatures(const char16_t* section) {
  for (uint32_t key = 0; key < kFeatureKeys; ++key) {
    NumberList numbers(ReadList(section, Format(u"Feature%d", key).c_str()));
    for (uint32_t i = 0; i < kEntriesPerFeatureKey; ++i) {
      // Each key holds 16 consecutive entries: entry 35 is the fourth pair of "Feature2".
      AttrColour& entry = attrColours_[key * kEntriesPerFeatureKey + i];
      uint32_t word = 0;
      // A short list ends this key alone; the next key is still read. A word without its flag has
      // already changed the colours and features, and the entry keeps its earlier explicit flag.
      if (!numbers.Hex(word)) break;
      entry.foreground = WordForeground(word);
      entry.background = WordBackground(word);
      entry.features = word & kStoredFeatures;
      if (!numbers.Flag(entry.explicitColours)) break;
    }
  }
}

void AttrMap::ReadFields(const char16_t* section) {
  for (uint32_t kind = 0; kind < kFieldKinds; ++kind) {
    NumberList numbers(ReadList(section, Format(u"Field%d", kind).c_str()));
    FieldColour& entry = fieldColours_[kind];
    uint32_t word = 0;
    // One missing or unreadable kind does not stop the kinds after it.
    if (!numbers.Hex(word)) continue;
    entry.foreground = WordForeground(word);
    entry.background = WordBackground(word);
    entry.features = word & kStoredFeatures;
    if (numbers.Flag(entry.overrideColours)) numbers.Flag(entry.overrideFeatures);
  }
}

void AttrMap::ReadSettings() {
  ReadInt(dimMode_, u"Dim");
  ReadInt(boldMode_, u"Bold");
  useBgGraphic_ = ReadIntValue(useBgGraphic_ ? 1 : 0, u"UseBgGraphic") != 0;
  ReadString(graphicFile_, u"GraphicFile");
  // The default here is 0 and not the present mode, so a section without this key sets the mode
  // back to 0.
  graphicMode_ = ReadIntValue(0, u"GraphicMode");
  ReadBool(draw3DLines_, u"Draw3DLines");
  std::u16string text;
  ReadString(text, u"Reverse");
  NumberList reverse(std::move(text));
  // The value mixes bases, a decimal mode and then a hexadecimal colour: "1 a" means mode 1 with
  // palette index 10.
  if (reverse.Decimal(reverseMode_)) reverse.Hex(reverseColour_);
  // The string was moved from, so it is emptied to hold a known value if the next key is missing.
  text.clear();
  ReadString(text, u"CursorColr");
  NumberList cursor(std::move(text));
  if (cursor.Decimal(cursorMode_) && cursor.Decimal(cursorForeground_)) cursor.Decimal(cursorBackground_);
}

// ---- saving ------------------------------------------------------------------------

void AttrMap::SaveScheme(std::u16string_view file, std::u16string_view section) {
  const std::u16string sectionName(section);
  store_->Open(file, false);
  // The whole section goes first, so no key of an earlier scheme lingers. It must precede the
  // palette's write, because "Palette0" lies in the same section.
  store_->DeleteGroup(sectionName.c_str());
  palette_.Write(file, section, StoreKind());
  WriteTables(sectionName.c_str());
  colourFilePath_ = file;
  // WriteSettings writes to the current section, so this assignment has to come before it.
  currentSection_ = sectionName;
  WriteSettings();
}

void AttrMap::WriteTables(const char16_t* section) {
  std::u16string colours;
  for (uint32_t n = 0; n < entryCount_; ++n) colours += ToStringU(colourNumberMap_[n]) + u' ';
  WriteNumberList(*store_, section, kColoursKey, std::move(colours));
  for (uint32_t key = 0; key < kFeatureKeys; ++key) {
    std::u16string entries;
    for (uint32_t i = 0; i < kEntriesPerFeatureKey; ++i) {
      const AttrColour& entry = attrColours_[key * kEntriesPerFeatureKey + i];
      // Each entry is a hexadecimal word and its explicit flag, the pairs ReadFeatures expects:
      // "1070004 1 " for foreground 7, background 1, features 4.
      entries += ToHexString(EntryWord(entry.foreground, entry.background, entry.features)) + u' ' +
                 Flag(entry.explicitColours);
    }
    WriteNumberList(*store_, section, Format(u"Feature%d", key).c_str(), std::move(entries));
  }
  for (uint32_t kind = 0; kind < kFieldKinds; ++kind) {
    const FieldColour& entry = fieldColours_[kind];
    std::u16string field = ToHexString(EntryWord(entry.foreground, entry.background, entry.features)) + u' ' +
                           Flag(entry.overrideColours) + Flag(entry.overrideFeatures);
    WriteNumberList(*store_, section, Format(u"Field%d", kind).c_str(), std::move(field));
  }
}

void AttrMap::WriteSettings() {
  WriteInt(dimMode_, u"Dim");
  WriteInt(boldMode_, u"Bold");
  WriteBool(useBgGraphic_, u"UseBgGraphic");
  WriteString(graphicFile_, u"GraphicFile");
  WriteInt(graphicMode_, u"GraphicMode");
  WriteBool(draw3DLines_, u"Draw3DLines");
  // Decimal mode, then hexadecimal colour, to match the way ReadSettings takes them apart.
  WriteString(ToString(reverseMode_) + u' ' + ToHexString(reverseColour_), u"Reverse");
  WriteString(Format(u"%d %u %u", cursorMode_, cursorForeground_, cursorBackground_), u"CursorColr");
  WriteInt(static_cast<int32_t>(coloursUsed_), u"ColoursUsed");
}

// ---- the selection ----------------------------------------------------------------------

void AttrMap::SelectScheme(std::u16string_view configFile, std::u16string_view name) {
  if (!name.empty() && name != kCustomScheme) {
    schemeName_ = name;
    // LoadScheme opens the colour file in store_, so after a named scheme the store no longer
    // stands on the configuration file.
    LoadScheme(owner_ ? owner_->ColourFile() : std::u16string(), SchemeSection(name));
  } else {
    schemeName_ = kCustomScheme;
    LoadScheme(configFile, SchemeSection(kCustomScheme));
  }
}

void AttrMap::LoadSchemeSelection(std::u16string_view configFile) {
  store_->Open(configFile, false);
  // Names set by the emulation are dropped, but its attribute codes are kept.
  ResetAttrTexts(false);
  ResetNames();
  const std::u16string emulationSection = (owner_ ? owner_->EmulationShortName() : std::u16string()) + kEmulationSuffix;
  std::array<char16_t, kSchemeNameUnits> buffer{};
  store_->ReadString(emulationSection.c_str(), kSchemeKey, u"", buffer.data(), kSchemeNameUnits);
  std::u16string name(View(buffer.data()));
  // The emulation's own stored choice comes first, then the module's suggestion, then the general
  // "Colours" section. The suggestion is cut to 127 characters, the length a name read from the
  // file can have.
  if (name.empty() && owner_) name = owner_->SuggestedScheme().substr(0, kSchemeNameUnits - 1);
  if (name.empty()) {
    store_->ReadString(kSelectionSection, kSchemeKey, u"", buffer.data(), kSchemeNameUnits);
    name = View(buffer.data());
  }
  // All reads of the configuration file's selection are done by now, as this call may turn the
  // store to the colour file.
  SelectScheme(configFile, name);
  schemeChanged_ = false;
  store_->CloseKeys();
}

void AttrMap::SaveSchemeSelection(std::u16string_view configFile) {
  store_->Open(configFile, false);
  // SaveScheme opens the same configuration file, so the selection below still goes to the right
  // place. A named scheme's tables are not saved here, only its name.
  if (IsCustomScheme()) SaveScheme(configFile, SchemeSection(kCustomScheme));
  const std::u16string emulationSection = (owner_ ? owner_->EmulationShortName() : std::u16string()) + kEmulationSuffix;
  store_->DeleteGroup(kSelectionSection);
  // The name is stored twice: for this emulation, and in the general section that
  // LoadSchemeSelection falls back to for an emulation with neither a choice nor a suggestion.
  store_->WriteString(kSelectionSection, kSchemeKey, schemeName_.c_str());
  store_->WriteString(emulationSection.c_str(), kSchemeKey, schemeName_.c_str());
  schemeChanged_ = false;
  store_->CloseKeys();
}

void AttrMap::RenameScheme(std::u16string_view name) {
  std::u16string newName(name);
  // Going from "Blue" to "(custom)" keeps "Blue" as the previous name; a second rename to
  // "(custom)" does not overwrite it. No colours are loaded or stored by a rename.
  if (name == kCustomScheme && !IsCustomScheme()) previousSchemeName_ = schemeName_;
  if (newName != schemeName_) schemeChanged_ = true;
  schemeName_ = std::move(newName);
}

}  // namespace ql
