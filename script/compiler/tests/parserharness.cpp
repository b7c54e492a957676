/*
 * Parses one text against a small catalogue and returns the parse result, the dumped statements
 * and the errors; these are collected whatever Parse returned, so a failed parse can be compared
 * as well.
 */
#include "parserharness.h"

#include "scriptcompiler/tccompile.h"

namespace ql::script::compiler::test {

bool ParserCatalogue::IsBuiltinName(std::string_view name) const {
  return name == "Len" || name == "Mid$" || name == "Err" || name == "MsgBox";
}

ParseOutcome ParseText(const std::string& text, const MemoryIncludeFiles& files) {
  ParserCatalogue builtins;
  ScriptCompilation compilation(text, "main.cvl", {"/inc"}, builtins, files);
  ParseOutcome outcome;
  outcome.result = compilation.Parse();
  outcome.tree = DumpChain(compilation.Statements());
  outcome.errors = compilation.Errors().Text();
  outcome.errorCount = compilation.Errors().Count();
  return outcome;
}

}  // namespace ql::script::compiler::test
