// termvt's property table: the engine's, with its own bounds, labels and
// the key of the character-set mode.
#include <algorithm>
#include <array>
#include <string_view>

#include "vttermvt/termvtprofile.h"
#include "vtengine/vtproperties.h"

namespace ql::vt::termvt {
namespace {

// Must be no smaller than the engine's table, which is copied in without a size check; any rows
// beyond it would stay empty.
constexpr size_t kRows = 50;

// Precondition: the table has a row with this id, since the search result is dereferenced
// directly. The reference lets the caller edit the row in place.
TPropertyDef& Row(std::array<TPropertyDef, kRows>& table, int32_t id) {
  return *std::find_if(table.begin(), table.end(), [id](const TPropertyDef& d) { return d.id == id; });
}

const std::array<TPropertyDef, kRows> kDefinitions = [] {
  std::array<TPropertyDef, kRows> table{};
  const std::span<const TPropertyDef> standard = StandardPropertyDefinitions();
  std::copy(standard.begin(), standard.end(), table.begin());
  Row(table, 100).metadataFlags = 0;
  Row(table, 103).min = u"6";
  Row(table, 103).max = u"101";
  Row(table, 104).min = u"20";
  Row(table, 104).max = u"300";
  // The name is also the key in a configuration file, so a saved Inputmode line is not read by
  // this build.
  Row(table, 113).name = u"Character set mode";
  Row(table, 113).description = nullptr;
  Row(table, 115).strings = u"VT52,VT100,VT400";
  Row(table, 131).strings = u"Print region,Print screen";
  Row(table, 131).description = u"Print extent";
  Row(table, 132).description = u"Print form feed";
  Row(table, 133).description = u"Status display";
  return table;
}();

}  // namespace

std::span<const TPropertyDef> PropertyDefinitions() { return kDefinitions; }

}  // namespace ql::vt::termvt
