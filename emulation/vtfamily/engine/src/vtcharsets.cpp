// Character sets: installing the sets invoked into GL and GR as the
// translation of host codes, the default sets, designations, national
// replacement sets and the locking and single shifts.
#include <algorithm>

#include "emulbase/charmap.h"
#include "emulbase/emulsession.h"
#include "text/utf16.h"
#include "vtengine/vt.h"

namespace ql {

using ql::vt::DesignationKind;

namespace {

// The image of an 8-bit code under a set invoked into GR: a set of 7-bit
// codes is addressed by the code without its eighth bit.
char16_t GrImage(const TEmCharMap& map, uint16_t code) {
  const bool eightBitSet = map.First() + map.Size() > 128;
  return static_cast<char16_t>(map.Map(eightBitSet ? code : code - 128));
}

}  // namespace

void VT::InstallCharsets() {
  const TEmCharMap* gl = charsets_.g[charsets_.glIndex];
  for (uint16_t code = 0; code < 128; ++code) translation_[code] = static_cast<char16_t>(gl ? gl->Map(code) : code);
  NoteTranslation();
  if (charsets_.sevenBitOnly) return;
  const TEmCharMap* gr = charsets_.g[charsets_.grIndex];
  for (uint16_t code = 128; code < 256; ++code)
    translation_[code] = gr ? GrImage(*gr, code) : static_cast<char16_t>(code);
}

void VT::NoteTranslation() {
  asciiIdentity_ = true;
  for (char16_t code = 0x20; code < 0x7F; ++code) asciiIdentity_ = asciiIdentity_ && translation_[code] == code;
  RefreshTextPath();
}

void VT::SetDefaultCharsets() {
  nationalToggle_ = false;
  singleShift_ = false;
  if (const ql::vt::VtDefaultCharsets* fixed = profile_.fixedDefaultCharsets) {
    charsets_.g = {FindMap(fixed->g0), FindMap(ControlBits == 8 ? fixed->g1EightBit : fixed->g1SevenBit),
                   FindMap(fixed->g2), FindMap(fixed->g3)};
    charsets_.glIndex = 0;
    charsets_.grIndex = fixed->grIndex;
    InstallCharsets();
    return;
  }
  const TEmCharMap* lower = FindMap(profile_.defaultLowerSet);
  const TEmCharMap* upper = SuppCharSet == 6 ? FindMap(ql::vt::kIsoLatinSupplemental) : nullptr;
  if (!upper) upper = FindMap(FavourDiacritics ? ql::vt::kDecSupplemental : ql::vt::kDecSpecialGraphics);
  charsets_.g = {lower, lower, upper, upper};
  charsets_.glIndex = 0;
  charsets_.grIndex = 2;
  InstallCharsets();
}

void VT::Designate(int32_t g, const TEmCharMap* map) {
  if (!map) return;
  charsets_.g[g] = map;
  InstallCharsets();
}

const TEmCharMap* VT::DesignatedMap(int32_t g, char16_t final, bool set96) {
  if (set96 && profile_.switches.ignore96Designations) return nullptr;
  if (set96 && profile_.designations96) return Designated96Map(g, final);
  const auto rule = std::find_if(profile_.designations.begin(), profile_.designations.end(),
                                 [final](const ql::vt::DesignationRule& r) { return r.final == final; });
  if (rule == profile_.designations.end()) return nullptr;
  const bool vt100 = OperatingMode == kVt100;
  switch (rule->kind) {
    case DesignationKind::kMap:
      return FindMap(rule->name);
    case DesignationKind::kMapInVt100:
      return vt100 ? FindMap(rule->name) : nullptr;
    case DesignationKind::kUserSupplemental:
      return FindMap(SuppCharSet == 5 ? ql::vt::kDecSupplemental : ql::vt::kIsoLatinSupplemental);
    case DesignationKind::kMultinationalSupplemental:
      if (!multinational_) return NationalSet(rule->name);
      return g == 0 ? nullptr : FindMap(ql::vt::kDecSupplemental);
    case DesignationKind::kBritish:
      if (vt100 || !multinational_) return NationalSet(rule->name);
      return g != 0 && (set96 || SuppCharSet == 6) ? FindMap(ql::vt::kIsoLatinSupplemental) : nullptr;
    case DesignationKind::kNational:
      return multinational_ ? nullptr : NationalSet(rule->name);
    case DesignationKind::kMapOutsideVt100:
      return InSevenBitMode() ? nullptr : FindMap(rule->name);
    case DesignationKind::kNationalOutsideVt100:
      return multinational_ || InSevenBitMode() ? nullptr : NationalSet(rule->name);
  }
  return nullptr;
}

// "HostsNational" holds the national set of the language: the set's
// section of the session's character-map file, or the map's defaults.
const TEmCharMap* VT::NationalSet(const char16_t* language) {
  auto national =
      std::find_if(maps_.begin(), maps_.end(), [](const auto& map) { return map->Name() == ql::vt::kHostsNational; });
  if (national == maps_.end()) return nullptr;
  nationalLanguage_ = language;
  (*national)->ResetToDefault();
  const std::u16string file = Session().CharMapFilePath();
  if (!file.empty()) {
    const std::u16string section =
        std::u16string(ql::View(ModuleName())) + u' ' + nationalLanguage_ + u' ' + ql::vt::kHostsNational;
    (*national)->Load(file.c_str(), section.c_str());
  }
  return national->get();
}

// G2 takes its map whatever the final; G1 and G3 take the upper map, and
// the part the final names becomes the national-language name (a set of
// the user's character-map file).
const TEmCharMap* VT::Designated96Map(int32_t g, char16_t final) {
  const ql::vt::Vt96Designations& rules = *profile_.designations96;
  if (g == 2) return FindMap(rules.g2Map);
  const auto part = std::find_if(rules.parts.begin(), rules.parts.end(),
                                 [final](const ql::vt::IsoPartName& p) { return p.final == final; });
  nationalLanguage_ = part == rules.parts.end() ? rules.otherPart : part->name;
  return FindMap(rules.upperMap);
}

// The new G0 is designated, so later shifts back to G0 keep it.
void VT::ToggleNationalSet() {
  const ql::vt::VtNationalToggle* toggle = profile_.nationalToggle;
  if (!toggle || OperatingMode != toggle->operatingMode || ControlBits != 7 || charsets_.glIndex != 0) return;
  nationalToggle_ = !nationalToggle_;
  Designate(0, FindMap(nationalToggle_ ? toggle->onSet : toggle->offSet));
}

void VT::InvokeGL(int32_t g) {
  charsets_.glIndex = g;
  InstallCharsets();
}

void VT::InvokeGR(int32_t g) {
  if (charsets_.sevenBitOnly) return;
  charsets_.grIndex = g;
  InstallCharsets();
}

// The set of G2 or G3 translates codes 0 to 127 for the next character.
void VT::SingleShift(int32_t g) {
  const TEmCharMap* map = charsets_.g[g];
  for (uint16_t code = 0; code < 128; ++code) translation_[code] = static_cast<char16_t>(map ? map->Map(code) : code);
  NoteTranslation();
  singleShift_ = true;
  RefreshTextPath();
}

void VT::ApplySuppCharSet() {
  const TEmCharMap* national = FindMap(ql::vt::kHostsNational);
  if (OperatingMode == kVt100 && national && charsets_.g[0] == national) {
    charsets_.glIndex = 0;
    charsets_.g[0] = FindMap(ql::vt::kAscii8Bit);
  } else {
    const TEmCharMap* dec = FindMap(ql::vt::kDecSupplemental);
    const TEmCharMap* iso = FindMap(ql::vt::kIsoLatinSupplemental);
    for (const TEmCharMap*& map : charsets_.g) {
      if (SuppCharSet == 6 && map == dec && iso)
        map = iso;
      else if (SuppCharSet == 5 && map == iso && dec)
        map = dec;
    }
  }
  InstallCharsets();
}

}  // namespace ql
