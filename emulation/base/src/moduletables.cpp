#include "emulbase/moduletables.h"

#include "emulbase/sequencebuilder.h"
#include "text/format.h"

namespace ql {

ModuleTables::ModuleTables(const EmModuleDescriptor& descriptor) {
  BuildDispatch(descriptor);
  if (error_.empty()) BuildSequences(descriptor);
  if (!error_.empty()) {
    sequences_.clear();
    dispatch_.clear();
  }
}

void ModuleTables::BuildDispatch(const EmModuleDescriptor& descriptor) {
  for (const DispatchEntry& entry : descriptor.EmDispatchTable) {
    if (entry.handler > kSeqMaxHandler || !entry.function) {
      error_ = FormatA("dispatch entry of handler %u: no control function or a number above %u", entry.handler,
                       kSeqMaxHandler);
      return;
    }
    if (entry.handler >= dispatch_.size()) dispatch_.resize(entry.handler + 1u, nullptr);
    if (dispatch_[entry.handler]) {
      error_ = FormatA("dispatch entry of handler %u: the handler has two control functions", entry.handler);
      return;
    }
    dispatch_[entry.handler] = entry.function;
  }
}

void ModuleTables::BuildSequences(const EmModuleDescriptor& descriptor) {
  for (size_t t = 0; t < descriptor.EmSequenceTables.size(); ++t) {
    const SequenceTableSource& source = descriptor.EmSequenceTables[t];
    // A table without patterns recognises nothing: while it is current
    // every character is text or dropped.
    if (source.patterns.empty()) {
      sequences_.push_back({{}, source.printable, SequenceIndex({}, descriptor.Description.allowEmptyParameters)});
      continue;
    }
    for (const SequencePattern& pattern : source.patterns)
      if (pattern.handler >= dispatch_.size() || !dispatch_[pattern.handler]) {
        error_ = FormatA(
            "sequence table %zu: sequence pattern \"%s\" (handler %u): the handler has no control "
            "function",
            t, pattern.pattern, pattern.handler);
        return;
      }
    SequenceBuild build = BuildSequenceTable(source.patterns);
    if (build.error.empty()) build.error = ValidateSequenceTable(build.entries, dispatch_.size());
    if (!build.error.empty()) {
      error_ = FormatA("sequence table %zu: %s", t, build.error);
      return;
    }
    SequenceIndex index(build.entries, descriptor.Description.allowEmptyParameters);
    sequences_.push_back({std::move(build.entries), source.printable, std::move(index)});
  }
}

}  // namespace ql
