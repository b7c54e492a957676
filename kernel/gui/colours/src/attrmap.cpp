// The attribute map's tables, its lookups and what the emulation sets.
#include "colours/attrmap.h"

#include <algorithm>
#include <utility>

#include "attrmapnames.h"
#include "text/utf16.h"

namespace ql {
namespace {

constexpr uint32_t kLowByte = 0xFF;
constexpr uint32_t kHighFlagByte = 0xFF00;
constexpr uint32_t kColourNumberMask = 0x0F;
// Palette indexes 0 to 7 are the dark colours and 8 to 15 their bright partners, so this bit alone
// moves a colour between the halves: 4 (red) becomes 12.
constexpr uint32_t kBrightBit = 0x08;
// The kind is the top four bits of a 32-bit field word, so the shifted value is 0 to 15 and can
// index the kind tables without a range check.
constexpr int kFieldKindShift = 28;
// Attribute bits an emulation may name: 0 to 15.
constexpr uint32_t kNameableBits = 16;

}  // namespace

AttrMap::AttrMap(AttrMapOwner* owner) : store_(kProfileStoreIni), owner_(owner) {
  InitColourStore();
  entryCount_ = kEntries;
  coloursUsed_ = kColoursUsed;
  InitNames();
  SetDefaults();
}

AttrMap::~AttrMap() = default;

// The palette is not touched here: a new map has its default colours from the ColourPalette
// constructor.
void AttrMap::SetDefaults() {
  reverseColour_ = 8;
  boldMode_ = 2;
  dimMode_ = 3;
  displayMode_ = 0;
  featuresUsed_ = 0;
  extraAttributeMask_ = 0;
  reverseMode_ = 0;
  cursorMode_ = 0;
  useBgGraphic_ = false;
  graphicMode_ = 0;
  draw3DLines_ = false;
  graphicFile_.clear();
  normal_ = CellAttr{0, 0, 7};
  // Each entry's features are its own index, so by default a cell's low byte passes through
  // unchanged: flags 0x04 look up entry 4, whose features are 0x04 again.
  for (uint32_t i = 0; i < kEntries; ++i) attrColours_[i] = AttrColour{7, 0, i, 0};
  UpdateNormal();
  PropagateNormal();
  ResetAttrTexts(true);
  usedEntries_.set();
  for (uint32_t n = 0; n < kEntries; ++n) colourNumberMap_[n] = n;
  ResetNames();
  fieldKindMarks_.fill(0);
  fieldColouring_ = false;
  fieldColours_.fill(FieldColour{});
}

void AttrMap::ResetAttrTexts(bool codes) {
  const BuiltInNames& builtIn = GetBuiltInNames();
  for (uint32_t i = 0; i < kAttrTexts; ++i) {
    // Slots from 9 up have no built-in text; they are cleared so that texts set by
    // SetExtraAttributes do not survive a reset.
    attrNames_[i] = i < kBuiltInAttributes ? builtIn.attrNames[i] : std::u16string();
    if (codes) attrCodes_[i] = i < kBuiltInAttributes ? builtIn.attrCodes[i] : std::u16string();
  }
}

void AttrMap::ResetNames() {
  const BuiltInNames& builtIn = GetBuiltInNames();
  for (std::u16string& name : entryNames_) name.clear();
  for (uint32_t kind = 0; kind < kFieldKinds; ++kind)
    fieldKindNames_[kind] = kind < kNamedFieldKinds ? builtIn.fieldKindNames[kind] : std::u16string();
}

// ---- painting -------------------------------------------------------------------

DisplayAttr AttrMap::ComputeBaseColours(const CellAttr& cell) const {
  // The low byte picks the entry. Entry 0 stands for the normal colours, so its explicit flag is
  // disregarded here.
  const uint32_t index = cell.flags & kLowByte;
  const AttrColour& entry = attrColours_[index];
  DisplayAttr result;
  result.explicitBackground = index == 0 ? 0 : entry.explicitColours;
  if (index != 0 && entry.explicitColours) {
    result.foreground = entry.foreground;
    result.background = entry.background;
  } else if (displayMode_ != 0 && (cell.colour1 != normal_.colour1 || cell.colour2 != normal_.colour2)) {
    // colour2 is the text and colour1 the background. Only the low four bits count, so colour
    // number 18 is looked up as 2.
    result.foreground = colourNumberMap_[cell.colour2 & kColourNumberMask];
    result.background = colourNumberMap_[cell.colour1 & kColourNumberMask];
    // The comparison is of palette indexes, not colour numbers: a different number that maps to
    // the normal background's index still counts as the normal background.
    result.explicitBackground = result.background != normalDisplay_.background ? 1 : 0;
  } else {
    result.foreground = normalDisplay_.foreground;
    result.background = normalDisplay_.background;
    result.explicitBackground = 0;
  }
  result.lineColour = result.foreground;
  // The entry's features replace the low byte while the cell's high byte stays: flags 0x0101 with
  // features 0x04 in entry 1 give 0x0104.
  result.flags = (cell.flags & kHighFlagByte) | entry.features;
  return result;
}

DisplayAttr AttrMap::GetDisplayAttr(const CellAttr& cell, uint32_t suppress) const {
  DisplayAttr result = ComputeBaseColours(cell);
  // Suppression follows the entry lookup, so a suppressed attribute still selects its entry's
  // colours; what it loses is the bold, dim, reverse or invisible effect below.
  result.flags &= ~suppress;
  // Bold wins when both bits are set; the dim rule is then not applied.
  if (result.flags & kCellBold) {
    ApplyIntensity(result, boldMode_);
  } else if (result.flags & kCellDim) {
    ApplyIntensity(result, dimMode_);
  }
  // Reverse works on the colours after bold or dim. With 7 on 0, bold mode 2 gives 15 on 0, and
  // reverse mode 0 turns that into 0 on 15 with lines in 0. Mode 1 changes the background alone,
  // and other modes change nothing.
  if (result.flags & kCellReverse) {
    if (reverseMode_ == 0) {
      std::swap(result.foreground, result.background);
      result.lineColour = result.foreground;
    } else if (reverseMode_ == 1) {
      result.background = reverseColour_;
    }
  }
  // This comes last so that the text matches the final background, after any reversal. The line
  // colour is kept, so lines of an invisible cell keep their colour.
  if (result.flags & kCellHidden) result.foreground = result.background;
  return result;
}

// The result is not limited to 0 to 15: mode 0 turns 15 into 16, and mode 1 turns 0 into
// 0xFFFFFFFF. ColourPalette::GetColour answers black for both.
uint32_t AttrMap::TransformColour(uint32_t colour, int32_t mode) {
  switch (mode) {
    case 0:
      return colour + 1;
    case 1:
      return colour - 1;
    case 2:
      return colour | kBrightBit;
    case 3:
      return colour & ~kBrightBit;
    case 4:
      return colour ^ kBrightBit;
    default:
      return colour;
  }
}

void AttrMap::ApplyIntensity(DisplayAttr& attribute, int32_t mode) {
  attribute.foreground = TransformColour(attribute.foreground, mode);
  attribute.lineColour = TransformColour(attribute.lineColour, mode);
}

DisplayAttr AttrMap::ApplyFieldColour(DisplayAttr attribute, uint32_t fieldWord) const {
  const FieldColour& entry = fieldColours_[fieldWord >> kFieldKindShift];
  // The flags are replaced before the colours because the hidden test below reads the result. Of
  // the cell's own flags only the hidden bit survives, so a field's features cannot reveal hidden
  // text.
  if (entry.overrideFeatures) attribute.flags = (attribute.flags & kCellHidden) | entry.features;
  if (entry.overrideColours) {
    attribute.background = entry.background;
    attribute.foreground = (attribute.flags & kCellHidden) ? entry.background : entry.foreground;
  }
  return attribute;
}

// ---- tables -----------------------------------------------------------------------

AttrColour AttrMap::GetAttrColour(uint32_t index) const {
  return index < kEntries ? attrColours_[index] : AttrColour{0, 0, 0, 0};
}

void AttrMap::SetAttrColour(uint32_t index, const AttrColour& entry) {
  if (index >= kEntries) return;
  attrColours_[index] = entry;
  // Entry 0 is the source of the normal colours, so its copies in normalDisplay_, separatorColour_
  // and the non-explicit entries are renewed at once.
  if (index == 0) {
    UpdateNormal();
    PropagateNormal();
  }
}

void AttrMap::UpdateNormal() {
  normalDisplay_ = DisplayAttr{};
  normalDisplay_.foreground = attrColours_[0].foreground;
  normalDisplay_.background = attrColours_[0].background;
  separatorColour_ = attrColours_[0].foreground;
}

// Painting does not depend on these copies, since ComputeBaseColours uses normalDisplay_ for an
// entry that is not explicit. They keep what GetAttrColour returns and WriteTables saves in step
// with entry 0.
void AttrMap::PropagateNormal() {
  for (uint32_t i = 1; i < kEntries; ++i) {
    if (attrColours_[i].explicitColours) continue;
    attrColours_[i].foreground = attrColours_[0].foreground;
    attrColours_[i].background = attrColours_[0].background;
  }
}

uint32_t AttrMap::GetColourNumber(uint32_t number) const {
  return number < entryCount_ ? colourNumberMap_[number] : 0;
}

void AttrMap::SetColourNumber(uint32_t number, uint32_t index) {
  if (number < entryCount_) colourNumberMap_[number] = index;
}

uint32_t AttrMap::FindColourNumber(uint32_t index) const {
  const auto end = colourNumberMap_.begin() + entryCount_;
  const auto found = std::find(colourNumberMap_.begin(), end, index);
  // A result of 0 can mean number 0 or no match. If numbers 1 and 2 both map to index 4, the
  // answer for 4 is 1.
  return found == end ? 0 : static_cast<uint32_t>(found - colourNumberMap_.begin());
}

FieldColour AttrMap::GetFieldColour(uint32_t kind) const {
  return fieldColours_[kind < kFieldKinds ? kind : 0];
}

void AttrMap::SetFieldColour(uint32_t kind, const FieldColour& entry) {
  if (kind < kFieldKinds) fieldColours_[kind] = entry;
}

std::u16string AttrMap::GetAttrText(uint32_t index, bool name) const {
  if (index >= kAttrTexts - 1) return {};
  return name ? attrNames_[index] : attrCodes_[index];
}

std::u16string AttrMap::GetEntryName(uint32_t number) const {
  return number < entryCount_ ? entryNames_[number] : std::u16string();
}

std::u16string AttrMap::GetFieldKindName(uint32_t kind) const {
  return kind < kFieldKinds ? fieldKindNames_[kind] : std::u16string();
}

void AttrMap::SetFieldKinds(const uint32_t* fieldWords) {
  fieldKindMarks_.fill(0);
  fieldColouring_ = false;
  if (!fieldWords) return;
  // The word 0x30000000 marks kind 3. The end value must be present, as nothing else stops the
  // loop; a list holding it alone leaves field colouring off, as null does.
  for (const uint32_t* word = fieldWords; *word != kFieldListEnd; ++word) {
    fieldKindMarks_[*word >> kFieldKindShift] = 1;
    fieldColouring_ = true;
  }
}

bool AttrMap::IsFieldKindMarked(uint32_t fieldWord) const { return fieldKindMarks_[fieldWord >> kFieldKindShift]; }

// ---- the emulation's colour table ----------------------------------------------------

void AttrMap::SetDisplayMode(int32_t displayMode, int32_t featuresUsed) {
  displayMode_ = displayMode;
  featuresUsed_ = featuresUsed;
}

void AttrMap::SetAttrNames(int32_t count, const DisplayEntryNameRecord* records) {
  // With null records or a count of 0 no entry remains marked as used. Names are not cleared here:
  // an entry listed without a name, or not listed, keeps the one it had.
  usedEntries_.reset();
  for (int32_t i = 0; records && i < count; ++i) {
    const DisplayEntryNameRecord& record = records[i];
    usedEntries_.set(record.index);
    if (record.name) entryNames_[record.index] = View(record.name);
  }
}

void AttrMap::SetExtraAttributes(int32_t count, const DisplayExtraAttributeRecord* records) {
  for (int32_t i = 0; records && i < count; ++i) {
    const DisplayExtraAttributeRecord& record = records[i];
    const uint32_t mask = record.mask;
    uint32_t bit = 0;
    while (bit < kNameableBits && !(mask & (1u << bit))) ++bit;
    // A mask with none of bits 0 to 15 set is passed over, and adds nothing to the extra mask
    // either.
    if (bit == kNameableBits) continue;
    // Slot 0 belongs to "no attribute", hence the shift by one. Mask 0x0300 is named by its lowest
    // bit, 8, and fills slot 9, the first after the built-in texts; both of its bits join the
    // extra mask.
    attrCodes_[bit + 1] = View(record.code);
    attrNames_[bit + 1] = View(record.name);
    extraAttributeMask_ |= mask;
  }
}

// This sets what ComputeBaseColours compares a cell's numbers with: cells that carry this pair get
// entry 0's colours. The normal display colours themselves stay as the scheme set them.
void AttrMap::SetNormalColours(const CellAttr& cell) { normal_ = CellAttr{0, cell.colour1, cell.colour2}; }

// The scheme's colours, the colour-number map and the normal attribute are left alone.
void AttrMap::ResetEmulationTables() {
  displayMode_ = 0;
  featuresUsed_ = 0;
  extraAttributeMask_ = 0;
  fieldKindMarks_.fill(0);
  fieldColouring_ = false;
  ResetAttrTexts(true);
  usedEntries_.set();
  ResetNames();
}

}  // namespace ql
