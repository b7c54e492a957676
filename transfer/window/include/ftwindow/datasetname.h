// The host data-set name of the transfer window's data-set page: composed
// from its level, data set and member entries, and split back into them
// when the window opens with a remote name.
#pragma once

#include <string>

namespace ql::xfer {

struct DataSetParts {
  std::u16string level;
  std::u16string dataSet;
  std::u16string member;

  bool operator==(const DataSetParts&) const = default;
};

// "'LEVEL.DATASET(MEMBER)'" with the quotes only when a level is given and
// the member part only when a member is; empty when the data set is.
std::u16string ComposeDataSetName(const DataSetParts& parts);

// A quoted name loses its quotes and is split at its first "." into level
// and data set; a member in "(...)" is cut off first. An unquoted name is
// the data set alone. A quoted name without "." has no level: the whole
// text is the data set.
DataSetParts SplitDataSetName(std::u16string_view name);

// A picked data set "LEVEL.DATASET" split at its first "."; without one
// the whole text is the data set.
DataSetParts SplitPickedDataSet(std::u16string_view picked);

}  // namespace ql::xfer
