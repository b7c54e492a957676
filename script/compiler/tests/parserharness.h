// Parses a text with include files held in memory and writes the tree as
// one line of node kinds, so that a case of the parser stays one line.
#pragma once

#include <string>

#include "scannerharness.h"
#include "scriptcompiler/tcscanner.h"

namespace ql::script::compiler::test {

// A few built-in names: "Len", "Mid$", "Err", "MsgBox".
class ParserCatalogue final : public NameCatalogue {
 public:
  bool IsBuiltinName(std::string_view name) const override;
  bool IsProcName(std::string_view) const override { return false; }
};

struct ParseOutcome {
  int32_t result = 0;
  // The top-level statements as DumpChain writes them.
  std::string tree;
  // The error text and count.
  std::string errors;
  int32_t errorCount = 0;
};

ParseOutcome ParseText(const std::string& text, const MemoryIncludeFiles& files = {});

}  // namespace ql::script::compiler::test
