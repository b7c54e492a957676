// Compiles script text with the built-in catalogue, writes the code of its
// image as a listing of mnemonics and operands, and runs the image on a
// script task without a kernel client (every built-in beyond the machine's
// own ends the task as an unknown function), so that a case stays a line.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "script/compiledimage.h"
#include "script/scripttask.h"
#include "scriptcompiler/tccompile.h"

namespace ql::script::compiler::test {

struct GlobalCell {
  std::string name;
  int32_t slot = -1;
  int32_t type = 0;
};

struct CompiledScript {
  std::string errors;
  int32_t errorCount = 0;
  std::vector<uint8_t> image;
  std::vector<GlobalCell> globals;
  // The slot of a global by name (any case), -1 when none.
  int32_t SlotOf(const std::string& name) const;
};

CompiledScript CompileText(const std::string& text);

// The instructions from code offset start to the end, separated by "; ".
std::string Listing(std::span<const uint8_t> code, size_t start = 0);
// The listing of the image's code, or the errors when there is none.
std::string ListingOf(const std::string& text);

class NullReporter final : public ScriptReporter {
 public:
  void ShowRunTimeError(const std::u16string&, const std::u16string& text) override { shown.push_back(text); }
  std::vector<std::u16string> shown;
};

struct ScriptRun {
  CompiledScript compiled;
  NullReporter reporter;
  std::unique_ptr<TScriptTask> task;

  // A global's value as text: an Integer, Long or Variant as its number, a
  // String as its text.
  std::string Global(const std::string& name);
};

inline std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Compiles and runs until the task stops or a bounded number of slices
// have gone by.
std::unique_ptr<ScriptRun> CompileAndRun(const std::string& text);

}  // namespace ql::script::compiler::test
