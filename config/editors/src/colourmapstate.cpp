// The colour-scheme editor's state: the name tables, what the description
// and its data items give the editor, and the look of an entry.
#include <algorithm>

#include "cfgeditors/colourcontrols.h"
#include "cfgeditors/colourmapconfig.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/texts.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

// Position 0 is the plain look and position k the attribute of bit k-1 in a combination, the order
// in which CombinationName reads its names. kAttributeNames has to keep the same order.
constexpr std::u16string_view kShortNames[] = {u"Nml", u"Bln", u"Und", u"Bld", u"Dim", u"Rev", u"Ovr", u"Stk", u"Inv"};

struct KeyedText {
  std::u16string_view key;
  std::u16string_view english;
};

constexpr KeyedText kAttributeNames[] = {
    {u"attrmapdlg_cpp_49", u"Normal"},    {u"attrmapdlg_cpp_50", u"Blink"},     {u"attrmapdlg_cpp_51", u"Underline"},
    {u"attrmapdlg_cpp_52", u"Bold"},      {u"attrmapdlg_cpp_53", u"Dim"},       {u"attrmapdlg_cpp_54", u"Reverse"},
    {u"attrmapdlg_cpp_55", u"Overline"},  {u"attrmapdlg_cpp_56", u"StrikeOut"}, {u"attrmapdlg_cpp_57", u"Invisible"},
};
constexpr std::u16string_view kColourNames[] = {
    u"Black", u"Blue",       u"Green",       u"Cyan",       u"Red",      u"Magenta",       u"Brown",  u"Light grey",
    u"Grey",  u"Light blue", u"Light green", u"Light cyan", u"Light red", u"Light magenta", u"Yellow", u"White",
};
// A position here is the mode number that ApplyBoldDimMode looks up in kRules, so the two tables
// have to be reordered together.
constexpr KeyedText kBoldDimModes[] = {
    {u"attrmapdlg_cpp_109", u"Next Colour"}, {u"attrmapdlg_cpp_110", u"Previous Colour"},
    {u"attrmapdlg_cpp_111", u"Next Group"},  {u"attrmapdlg_cpp_112", u"Previous Group"},
    {u"attrmapdlg_cpp_113", u"Toggle Group"},
};
constexpr KeyedText kBoxStyles[] = {
    {u"attrmapdlg_cpp_119", u"Lines"},           {u"attrmapdlg_cpp_120", u"Raised"},
    {u"attrmapdlg_cpp_121", u"Lowered"},         {u"attrmapdlg_cpp_122", u"Raised (shallow)"},
    {u"attrmapdlg_cpp_123", u"Lowered (shallow)"},
};
constexpr KeyedText kPictureModes[] = {
    {u"attrmapdlg_cpp_129", u"(none)"},
    {u"attrmapdlg_cpp_130", u"Centre"},
    {u"attrmapdlg_cpp_131", u"Tile"},
    {u"attrmapdlg_cpp_132", u"Stretch"},
};

// N comes from the table, and the span must have room for at least N texts, as nothing checks it.
// Elements beyond N keep what they held.
template <size_t N>
void TranslateInto(std::span<std::u16string> into, const KeyedText (&texts)[N]) {
  for (size_t i = 0; i < N; ++i) into[i] = Translate(texts[i].key, texts[i].english);
}

// A missing data item reads as the empty text.
std::u16string DataText(const TConfigRunner& runner, std::u16string_view name) {
  for (const TDataValue& value : runner.DataValues)
    if (EqualsNoCase(value.Name, name)) return value.Value;
  return {};
}
// The result is unsigned, so a negative text wraps: -1 reads as 4294967295.
uint32_t DataNumber(const TConfigRunner& runner, std::u16string_view name) {
  return static_cast<uint32_t>(ParseInt32(DataText(runner, name)));
}

// The look of an entry in the colours given: bold before dim, then
// reverse, then invisible where the editor's samples hide text.
SampleLook Resolve(const ColourEditorState& state, const AttributeStyle& style, bool ownColours) {
  const AttributeStyle& normal = state.working.Features[0];
  // The last two values keep the style's own colours even when the normal colours are the ones
  // shown.
  SampleLook look{ownColours ? style.foreground : normal.foreground, ownColours ? style.background : normal.background,
                  style.features, style.foreground, style.background};
  // Bold wins when both bits are set. This has to come before the swap: colour 7 on 0 with bold in
  // mode 2 and reverse becomes 15 on 0, then 0 on 15. Swapped first, the 0 would be brightened to
  // 8 instead.
  if (look.features & AttributeFeatures::Bold) {
    look.foreground = ApplyBoldDimMode(state.working.BoldMode, look.foreground);
  } else if (look.features & AttributeFeatures::Dim) {
    look.foreground = ApplyBoldDimMode(state.working.DimMode, look.foreground);
  }
  if (look.features & AttributeFeatures::Reverse) std::swap(look.foreground, look.background);
  // Done after the swap, so that hidden text takes the background that is really shown.
  if ((look.features & AttributeFeatures::Invisible) && state.enableInvisCfg) look.foreground = look.background;
  return look;
}

}  // namespace

const ColourNameTables& ColourNames() {
  // Once per load of the module: a later load, perhaps in another
  // language, makes its own.
  static const ColourNameTables tables = [] {
    ColourNameTables made;
    TranslateInto(made.attributes, kAttributeNames);
    // The keys run on from 88 for Black to 103 for White, so the order of kColourNames decides
    // which translation a colour gets.
    for (size_t i = 0; i < std::size(kColourNames); ++i)
      made.colours[i] = Translate(u"attrmapdlg_cpp_" + ToStringU(88 + i), kColourNames[i]);
    TranslateInto(made.boldDimModes, kBoldDimModes);
    TranslateInto(made.boxStyles, kBoxStyles);
    TranslateInto(made.pictureModes, kPictureModes);
    return made;
  }();
  return tables;
}

std::u16string_view ShortAttributeName(size_t position) {
  // The constructor asks for 16 positions while the table has nine, so positions 9 to 15 get an
  // empty name here.
  return position < std::size(kShortNames) ? kShortNames[position] : std::u16string_view();
}

ColourEditorState::ColourEditorState(TConfigRunner& runner) : runner(runner) {
  const ColourMapDescription& colours = runner.ColourData;
  const ColourNameTables& names = ColourNames();
  for (size_t k = 0; k < 16; ++k) {
    // A name in the description wins, and a blank one falls back to the built-in name of the same
    // position.
    shortNames[k] = colours.ShortNames[k].empty() ? std::u16string(ShortAttributeName(k)) : colours.ShortNames[k];
    longNames[k] = colours.LongNames[k].empty() ? names.attributes[k] : colours.LongNames[k];
    // Taken from the description's text, because colourNames is filled in either way and cannot
    // tell later whether the colour was named.
    colourListed[k] = !colours.ColourNames[k].empty();
    colourNames[k] = colourListed[k] ? colours.ColourNames[k] : names.colours[k];
    fieldNames[k] = colours.FieldNames[k];
    fieldListed[k] = !fieldNames[k].empty();
  }
  // A description that names no colour at all lists all sixteen; one that names some lists just
  // those. Fields have no such fallback.
  if (std::none_of(colourListed.begin(), colourListed.end(), [](bool listed) { return listed; })) colourListed.fill(true);
  currentName = DataText(runner, u"CurrScheme");
  displayMode = DataNumber(runner, u"DisplayMode");
  featuresUsed = DataNumber(runner, u"FeaturesUsed");
  enableBlink = DataNumber(runner, u"EnableBlink") != 0;
  enableBlinkCfg = DataNumber(runner, u"EnableBlinkCfg") != 0;
  enableInvis = DataNumber(runner, u"EnableInvis") != 0;
  enableInvisCfg = DataNumber(runner, u"EnableInvisCfg") != 0;
  mergeBoxes = DataNumber(runner, u"MergeBoxes") != 0;
  boxStyle = DataNumber(runner, u"BoxStyle");
}

// Each rule keeps the result within 0 to 15. Adding 15 steps back by one and wraps, so 0 gives 15,
// and the toggle turns 1 into 9 and 9 back into 1.
uint32_t ApplyBoldDimMode(int32_t mode, uint32_t foreground) {
  // Next colour, previous colour, next group, previous group, toggle group.
  static constexpr uint32_t (*kRules[])(uint32_t) = {
      [](uint32_t f) { return (f + 1) & 15; }, [](uint32_t f) { return (f + 15) & 15; },
      [](uint32_t f) { return (f | 8) & 15; }, [](uint32_t f) { return f & 7; },
      [](uint32_t f) { return (f ^ 8) & 15; },
  };
  // A mode outside the table, negative ones included, leaves the colour as it is apart from the
  // mask.
  if (mode < 0 || static_cast<size_t>(mode) >= std::size(kRules)) return foreground & 15;
  return kRules[mode](foreground);
}

SampleLook CombinationLook(const ColourEditorState& state, size_t combination) {
  const AttributeStyle& style = state.working.Features[combination & 0xFF];
  // Combination 0 is the normal style itself, so its override flag makes no difference to the
  // colours.
  return Resolve(state, style, combination != 0 && style.overrideColours);
}

SampleLook FieldLook(const ColourEditorState& state, size_t field) {
  const AttributeStyle& style = state.working.Fields[field & 15];
  return Resolve(state, style, style.overrideColours);
}

// What entryIndex counts depends on entryKind: a field, a combination or, for any other kind, a
// palette colour.
SampleLook EntryLook(const ColourEditorState& state) {
  const auto index = static_cast<size_t>(state.entryIndex);
  if (state.entryKind == kFieldEntry) return FieldLook(state, index);
  if (state.entryKind == kCombinationEntry) return CombinationLook(state, index);
  // A colour entry shows as a plain block of its palette colour.
  const auto colour = static_cast<uint32_t>(state.working.Colours[index & 0xFF]);
  return SampleLook{colour, colour, 0, 0, 0};
}

std::u16string CombinationName(const std::array<std::u16string, 16>& names, size_t combination) {
  if (combination == 0) return names[0];
  std::u16string name;
  // Runs from the highest bit down, so 5 (bits 0 and 2) gives names[3], a plus sign and names[1],
  // which is Bold+Blink with the built-in English names. Bits above the eighth add nothing.
  for (size_t k = 8; k >= 1; --k) {
    if (!(combination & (size_t{1} << (k - 1)))) continue;
    if (!name.empty()) name += u'+';
    name += names[k];
  }
  return name;
}

// Gives the first match, whatever its case, or null. The pointer leads into colours.Schemes and
// not to a copy, so changes made through it reach the description.
ColourScheme* FindScheme(ColourMapDescription& colours, std::u16string_view name) {
  const auto found = std::find_if(colours.Schemes.begin(), colours.Schemes.end(),
                                  [name](const ColourScheme& scheme) { return EqualsNoCase(scheme.Name, name); });
  return found == colours.Schemes.end() ? nullptr : &*found;
}

// Spaces and other letters pass, so "Night 2" is accepted while "a=b" and the empty name are
// refused.
bool IsStorableSchemeName(std::u16string_view name) {
  return !name.empty() && std::none_of(name.begin(), name.end(), [](char16_t unit) {
    return unit < 0x20 || unit == u'=' || unit == u'[' || unit == u']' || unit == u'\\';
  });
}

}  // namespace ql::cfg
