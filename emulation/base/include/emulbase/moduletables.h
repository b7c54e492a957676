// A module's sequence tables compiled from its patterns and its dispatch
// table made dense, once when the module is set up.
#pragma once

#include <string>
#include <vector>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequenceindex.h"
#include "emulbase/sequencetable.h"

namespace ql {

struct CompiledSequenceTable {
  std::vector<SequenceEntry> entries;
  PrintableTable printable;
  SequenceIndex index;
};

class ModuleTables {
 public:
  // Compiles the descriptor's tables; Error() tells what was wrong.
  explicit ModuleTables(const EmModuleDescriptor& descriptor);

  // Empty when every table compiled and every handler a pattern calls has a
  // control function.
  const std::string& Error() const { return error_; }
  const std::vector<CompiledSequenceTable>& Sequences() const { return sequences_; }
  // Entry k is the control function of handler k, null for numbers no
  // pattern calls.
  const std::vector<ControlFunction>& Dispatch() const { return dispatch_; }

 private:
  void BuildDispatch(const EmModuleDescriptor& descriptor);
  void BuildSequences(const EmModuleDescriptor& descriptor);

  std::vector<CompiledSequenceTable> sequences_;
  std::vector<ControlFunction> dispatch_;
  std::string error_;
};

}  // namespace ql
