// The 97801's property table: the engine's properties in the terminal's
// order, with Autoscroll shown among the display modes, its operating mode
// and terminal id among the choices, and CtmDisableLines.
#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

#include "vtengine/vtproperties.h"
#include "vtterm97801/term97801profile.h"

namespace ql::vt::term97801 {
namespace {

// Builds the terminal's property table once, while the program's static objects are set up. The
// names in kOrder are walked in order: a row is copied from the engine's standard definitions by
// name, or written out here for CtmDisableLines, and then gets its own id and hidden flag. A few
// rows are then adjusted by their position. Position therefore carries meaning twice, in the ids
// and in the indices 10, 16, 18 and 49, so a name added or moved in the list shifts both.
constexpr const char16_t* kOrder[] = {
    u"num_lines",     u"num_cols",        u"CustomMode",     u"custom_lines",  u"custom_cols",
    u"Lines",         u"Columns",         u"v4cfg",          u"LocalEcho",     u"Insert",
    u"Autoscroll",    u"Autowrap",        u"ColourClear",    u"ColsModeClear", u"Inputmode",
    u"Answerback",    u"OperatingMode",   u"ControlBits",    u"TermID",        u"DAResponseStr",
    u"UseCustomDA",   u"CustomDApar1",    u"CustomDApar2",   u"CustomDAres1",  u"CustomDAres2",
    u"KeypadApp",     u"CursorApp",       u"KeyboardLocked", u"NewLine",       u"KeydefsLocked",
    u"Compose",       u"MacrosBypassKbLock", u"PrintExtent", u"PrintFF",       u"Status type",
    u"TildaEsc",      u"SuppCharSet",     u"NoNumericKeyMap", u"StripCharValue", u"StripPrinting",
    u"StripSingleChar", u"WangPrivateKeys", u"ResetClear",   u"FavourDiacritics", u"DisableModeNBitsSequences",
    u"CodePage",      u"CtmDisableLines", u"BackspaceOn",    u"LanguageName",  u"Charmaps",
};
constexpr size_t kRows = std::size(kOrder);
// Fifty names give the ids 100 to 149 and keep index 49, used below, the last named row.
static_assert(kRows == 50);

// The rows a configuration dialog does not show.
constexpr std::u16string_view kHidden[] = {u"Lines",        u"Columns",      u"v4cfg",       u"CustomDApar1",
                                           u"CustomDApar2", u"CustomDAres1", u"CustomDAres2"};

// Searches the engine's table by text, not by pointer. The name must be in that table, because the
// result is dereferenced without a test for the end. The reference points into the engine's
// storage, so it outlives the local span.
const TPropertyDef& StandardRow(std::u16string_view name) {
  const std::span<const TPropertyDef> standard = StandardPropertyDefinitions();
  // A record without a name is passed over first, since a string view cannot be made from a null
  // pointer.
  return *std::find_if(standard.begin(), standard.end(),
                       [name](const TPropertyDef& d) { return d.name && std::u16string_view(d.name) == name; });
}

// Ids 100 on in the terminal's order, then the empty record.
const std::array<TPropertyDef, kRows + 1> kDefinitions = [] {
  std::array<TPropertyDef, kRows + 1> table{};
  for (size_t i = 0; i < kRows; ++i) {
    const std::u16string_view name = kOrder[i];
    TPropertyDef& row = table[i];
    if (name == u"CtmDisableLines") {
      // Fields left out here keep their defaults, so this row has no description.
      row = TPropertyDef{.name = kOrder[i],
                         .kind = kPropBoolean,
                         .member = ql::PropertyMember<&TVTProperties::CtmDisableLines>,
                         .typeName = u"bool",
                         .dialogGroup = u"Advanced.Miscellaneous"};
    } else {
      row = StandardRow(name);
    }
    // Replaces the id that came with a copied row: Autoscroll at index 10 becomes 110.
    row.id = static_cast<int32_t>(100 + i);
    // Assigned in both cases, so no flag from the engine's row survives the copy.
    row.metadataFlags = std::find(std::begin(kHidden), std::end(kHidden), name) != std::end(kHidden) ? kPropMetaHidden
                                                                                                      : 0u;
  }
  // These changes must follow the loop, which assigns whole rows and would overwrite them.
  TPropertyDef& autoscroll = table[10];
  autoscroll.dialogGroup = u"Display Modes";
  autoscroll.description = u"Auto scroll";
  TPropertyDef& operatingMode = table[16];
  // Names and values pair up by position: VT52 is 50, VT100 is 51 and TERM97801 is 53.
  operatingMode.strings = u"VT52,VT100,TERM97801";
  operatingMode.values = u"50,51,53";
  TPropertyDef& termId = table[18];
  // Nine names against nine values, where the last jumps from 7 to 10.
  termId.strings = u"VT100,VT101,VT102,VT220,VT240,VT320,VT340,VT420,TERM97801";
  termId.values = u"0,1,2,3,4,5,6,7,10";
  table[49].description = u"Character Sets";
  return table;
}();

}  // namespace

// The span covers 51 records, the closing empty one included.
std::span<const TPropertyDef> PropertyDefinitions() { return kDefinitions; }

}  // namespace ql::vt::term97801
