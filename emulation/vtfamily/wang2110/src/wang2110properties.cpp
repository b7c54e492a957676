// The 2110's property table: the engine's properties with the terminal's
// screen sizes, operating modes and terminal ids, ScancodeMode in Compose's
// place and Compose hidden among the miscellaneous settings, which are kept
// in a section of their own.
#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

#include "vtengine/vtproperties.h"
#include "vtwang2110/wang2110profile.h"

namespace ql::vt::wang2110 {
namespace {

constexpr const char16_t* kMiscellaneous = u"Advanced.Miscellaneous";
// Group 1: the miscellaneous settings, in the section stored configuration
// files have them in.
constexpr TPropertyGroupDef kGroups[] = {{u"Wang2110", u"Wang2110"}, {u"IclVt220", u"IclVt220"}};

constexpr size_t kRows = 50;

const TPropertyDef& StandardRow(std::u16string_view name) {
  const std::span<const TPropertyDef> standard = StandardPropertyDefinitions();
  return *std::find_if(standard.begin(), standard.end(),
                       [name](const TPropertyDef& d) { return d.name && std::u16string_view(d.name) == name; });
}

// Ids 100 to 149, then the empty record.
const std::array<TPropertyDef, kRows + 1> kDefinitions = [] {
  std::array<TPropertyDef, kRows + 1> table{};
  const std::span<const TPropertyDef> standard = StandardPropertyDefinitions();
  size_t row = 0;
  for (const TPropertyDef& definition : standard) {
    if (!definition.name) break;
    const std::u16string_view name = definition.name;
    if (name == u"Compose") {
      table[row++] = TPropertyDef{.name = u"ScancodeMode",
                                  .kind = kPropBoolean,
                                  .member = ql::PropertyMember<&TVTProperties::ScancodeMode>,
                                  .typeName = u"bool",
                                  .dialogGroup = u"Keyboard Configuration",
                                  .description = u"Scancode mode"};
      continue;
    }
    if (name == u"LanguageName") {
      TPropertyDef& compose = table[row++] = StandardRow(u"Compose");
      compose.dialogGroup = kMiscellaneous;
      compose.metadataFlags = kPropMetaHidden;
    }
    table[row++] = definition;
  }
  for (size_t i = 0; i < kRows; ++i) {
    table[i].id = static_cast<int32_t>(100 + i);
    table[i].group = table[i].dialogGroup && std::u16string_view(table[i].dialogGroup) == kMiscellaneous ? 1 : 0;
  }
  auto at = [&table](std::u16string_view name) -> TPropertyDef& {
    return *std::find_if(table.begin(), table.end(),
                         [name](const TPropertyDef& d) { return d.name && std::u16string_view(d.name) == name; });
  };
  TPropertyDef& lines = at(u"num_lines");
  lines.strings = u"24,25";
  lines.values = u"24,25";
  lines.metadataFlags = 0;
  TPropertyDef& operatingMode = at(u"OperatingMode");
  operatingMode.strings = u"VT52,VT100,WANG2110,WANG2110A";
  operatingMode.values = u"50,51,54,55";
  TPropertyDef& termId = at(u"TermID");
  termId.strings = u"VT102,WANG2110,WANG2110A";
  termId.values = u"2,8,9";
  for (const char16_t* name : {u"Autowrap", u"Answerback", u"ControlBits", u"TermID", u"PrintExtent", u"PrintFF",
                               u"SuppCharSet"})
    at(name).description = nullptr;
  at(u"Status type").description = u"Status display";
  return table;
}();

}  // namespace

std::span<const TPropertyDef> PropertyDefinitions() { return kDefinitions; }
std::span<const TPropertyGroupDef> PropertyGroups() { return kGroups; }

}  // namespace ql::vt::wang2110
