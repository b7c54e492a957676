// The script compiler on arbitrary script text: the bytes are the main
// text, whose includes are served from two fixed files in memory (one of
// them includes itself). Scanning and parsing always end, every error is a
// counted line of the error text, and a parse ended early leaves nothing
// behind (the sanitizers' leak check). What parses is compiled: an image
// comes exactly when no error was reported, passes the image reader's
// checks and runs for one slice on a task without a kernel client.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fuzzfail.h"
#include "script/compiledimage.h"
#include "script/scripttask.h"
#include "scriptcompiler/tccompile.h"

namespace ql::fuzz {

namespace {

using script::compiler::IncludeFiles;
using script::compiler::NameCatalogue;

class FixedIncludes final : public IncludeFiles {
 public:
  FixedIncludes() {
    files_["/inc/common.cvl"] =
        "Declare Sub Greet(ByVal who As String)\n"
        "Begin Dialog Ask 10, 10, 120, 60\nCaption \"Ask\"\nTextBox 5, 5, 100, 12, answer$\nOkButton 5, 30, 40, 14\n"
        "End Dialog\n"
        "Function Twice(n As Integer) As Integer\nTwice = n * 2\nEnd Function\n";
    files_["/inc/again.cvl"] = "x = x + 1\n'$Include: \"again.cvl\"\n";
  }

  bool Exists(const std::string& path) const override { return files_.count(path) != 0; }
  std::optional<std::string> Read(const std::string& path) const override {
    const auto found = files_.find(path);
    if (found == files_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::string, std::string> files_;
};

class FewBuiltins final : public NameCatalogue {
 public:
  bool IsBuiltinName(std::string_view name) const override {
    return name == "Len" || name == "Mid$" || name == "Err" || name == "MsgBox";
  }
  bool IsProcName(std::string_view) const override { return false; }
};

class QuietReporter final : public script::ScriptReporter {
 public:
  void ShowRunTimeError(const std::u16string&, const std::u16string&) override {}
};

size_t LineCount(const std::string& text) {
  size_t count = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++count;
  return count;
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  static const FixedIncludes includes;
  static const FewBuiltins builtins;
  const std::string text(reinterpret_cast<const char*>(data), size);
  script::compiler::ScriptCompilation compilation(text, "fuzz.cvl", {"/inc"}, builtins, includes);
  const int32_t result = compilation.Parse();
  if (result != script::compiler::kParseDone && compilation.Errors().Count() == 0) Fail("parse failed silently");
  if (result != script::compiler::kParseDone && compilation.Statements() != nullptr) Fail("tree of a failed parse");
  if (LineCount(compilation.Errors().Text()) != static_cast<size_t>(compilation.Errors().Count())) {
    Fail("error count and error lines differ");
  }
  script::compiler::DumpChain(compilation.Statements());
  if (result != script::compiler::kParseDone) return 0;
  const bool parsedCleanly = compilation.Errors().Count() == 0;
  std::vector<uint8_t> image = compilation.Generate();
  if (image.empty() != (compilation.Errors().Count() != 0)) Fail("an image and errors, or neither");
  if (!parsedCleanly && !image.empty()) Fail("an image after parse errors");
  if (LineCount(compilation.Errors().Text()) != static_cast<size_t>(compilation.Errors().Count())) {
    Fail("error count and error lines differ after code generation");
  }
  if (image.empty()) return 0;
  std::optional<script::CompiledScriptImage> read = script::CompiledScriptImage::Read(std::move(image));
  if (!read) Fail("the compiled image is refused");
  QuietReporter reporter;
  script::TScriptTask task(std::move(*read), reporter);
  task.Run();
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
