// The compiler's entry point and the tables of one compilation: the source
// input, the scanner and its scratch area, the error text, the procedure
// and variable sets, and the parse tree the parser builds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scriptcompiler/tccomp.h"
#include "scriptcompiler/tcinput.h"
#include "scriptcompiler/tcnode.h"
#include "scriptcompiler/tcparser.h"
#include "scriptcompiler/tcscanner.h"
#include "scriptcompiler/tcsymbols.h"

namespace ql::script::compiler {

// The error count and text handed back to the script task.
struct CompileResult {
  int32_t errorCount = 0;
  std::string errorText;
  // The compiled image; empty unless the count is 0.
  std::vector<uint8_t> image;
};

// The non-empty pieces of a ';'-separated include-directory list, in order.
std::vector<std::string> SplitIncludePath(std::string_view list);

class ScriptCompilation {
 public:
  // builtins: tells the built-in routines' names; the script's procedures
  // are told from the procedures declared so far.
  ScriptCompilation(std::string_view source, std::string scriptPath, std::vector<std::string> includeDirectories,
                    const NameCatalogue& builtins, const IncludeFiles& files);

  // A source above kSourceLimit is not read: the fatal error is the only
  // one reported, and the answer is true.
  bool RefuseTooLarge(size_t sourceSize);
  // Reads the script from its first line: kParseDone, kParseSyntaxError or
  // kParseStackExhausted.
  int32_t Parse();
  // The image of a completed parse: the code generator's checks add their
  // errors to those found while parsing, and with any error there is no
  // image.
  std::vector<uint8_t> Generate();

  const CompileErrors& Errors() const { return errors_; }
  const ParseNode* Statements() const { return statements_.First(); }
  const ProcedureSet& Procedures() const { return procedures_; }
  const VariableSet& Globals() const { return globals_; }
  SourceInput& Input() { return input_; }

 private:
  class Names final : public NameCatalogue {
   public:
    Names(const NameCatalogue& builtins, const ProcedureSet& procedures)
        : builtins_(builtins), procedures_(procedures) {}
    bool IsBuiltinName(std::string_view name) const override { return builtins_.IsBuiltinName(name); }
    bool IsProcName(std::string_view name) const override { return procedures_.Find(name) != nullptr; }

   private:
    const NameCatalogue& builtins_;
    const ProcedureSet& procedures_;
  };

  SourceInput input_;
  TextScratch scratch_;
  CompileErrors errors_;
  ProcedureSet procedures_;
  VariableSet globals_;
  Names names_;
  Scanner scanner_;
  ScriptParser parser_;
  NodeChain statements_;
};

// Compiles a script with the built-in catalogue: the text, the ';'-separated include-directory list
// and the script's path (empty for a text alone, which names no file in
// messages). The error count and text go to the result.
void CompileScript(std::string_view source, CompileResult& result, std::string_view includePathList,
                   std::string_view scriptPath, const IncludeFiles& files);
// The same with the built-in names of another catalogue.
void CompileScript(std::string_view source, CompileResult& result, std::string_view includePathList,
                   std::string_view scriptPath, const NameCatalogue& builtins, const IncludeFiles& files);

}  // namespace ql::script::compiler
