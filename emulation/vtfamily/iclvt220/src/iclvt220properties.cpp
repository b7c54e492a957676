// iclvt220's property table: the engine's, with the line count offered as 24
// or 25, its own answerback label and "Compose" moved, hidden, to the end of
// the miscellaneous settings (the rows after it move up one id).
#include <algorithm>
#include <array>

#include "vtengine/vtproperties.h"
#include "vticlvt220/iclvt220profile.h"

namespace ql::vt::iclvt220 {
namespace {

constexpr size_t kRows = 50;
constexpr int32_t kComposeId = 129;
constexpr int32_t kLastMiscellaneousId = 146;

TPropertyDef& Row(std::array<TPropertyDef, kRows>& table, int32_t id) {
  return *std::find_if(table.begin(), table.end(), [id](const TPropertyDef& d) { return d.id == id; });
}

const std::array<TPropertyDef, kRows> kDefinitions = [] {
  std::array<TPropertyDef, kRows> table{};
  const std::span<const TPropertyDef> standard = StandardPropertyDefinitions();
  std::copy(standard.begin(), standard.end(), table.begin());
  Row(table, 100).metadataFlags = 0;
  Row(table, 100).strings = u"24,25";
  Row(table, 100).values = u"24,25";
  Row(table, 114).description = u"Answerback";
  TPropertyDef& compose = Row(table, kComposeId);
  compose.dialogGroup = Row(table, kLastMiscellaneousId).dialogGroup;
  compose.metadataFlags = kPropMetaHidden;
  const auto first = table.begin() + (&compose - table.data());
  const auto last = table.begin() + (&Row(table, kLastMiscellaneousId) - table.data());
  std::rotate(first, first + 1, last + 1);
  for (auto row = first; row <= last; ++row) row->id = static_cast<int32_t>(kComposeId + (row - first));
  return table;
}();

}  // namespace

std::span<const TPropertyDef> PropertyDefinitions() { return kDefinitions; }

}  // namespace ql::vt::iclvt220
