#include <algorithm>

#include "ibmcodepages/singlebyte.h"

namespace ql::ibmcodepages {

const SingleByteTable* FindSingleByteTable(int32_t codePage) {
  const auto tables = SingleByteTables();
  const auto found = std::lower_bound(tables.begin(), tables.end(), codePage,
                                      [](const SingleByteTable& table, int32_t value) { return table.codePage < value; });
  return found != tables.end() && found->codePage == codePage ? &*found : nullptr;
}

}  // namespace ql::ibmcodepages
