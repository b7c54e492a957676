// The script language's reading of files on any file: a compiled script
// opens the input as a file and reads it to its end with Input # into a
// String, an Integer, a Long, a Single and a Double, with Line Input # and
// with Input(n, #), then reads the same file as numbers alone. Every read
// raises at most the errors of reading (62 past the end, 6 and 3020 of the
// conversions, 14 for no string space), the script runs to its end
// without a fatal error, and each turn of its loops moves through the file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzzfail.h"
#include "scratchfile.h"
#include "script/builtinlist.h"
#include "script/compiledimage.h"
#include "script/scripterrors.h"
#include "script/languagelibrary.h"
#include "script/scripttask.h"
#include "scriptcompiler/tccompile.h"

namespace {

using namespace ql::script;

// Every turn ends with a Line Input, which moves on by at least a byte
// until the end; the number loop reads one number a turn and stops when a
// turn read nothing.
constexpr char kReader[] =
    "On Error Resume Next\n"
    "Open \"input\" For Input As #1\n"
    "turns% = 0\n"
    "Do While Eof(1) = 0 And turns% < 5000\n"
    "Input #1, s$, i%, l&, g!, d#\n"
    "t$ = Input(3, #1)\n"
    "Line Input #1, line$\n"
    "turns% = turns% + 1\n"
    "Loop\n"
    "Close #1\n"
    "Open \"input\" For Input As #2\n"
    "Do While Eof(2) = 0 And turns% < 10000\n"
    "Input #2, d#\n"
    "Line Input #2, line$\n"
    "turns% = turns% + 1\n"
    "Loop\n"
    "Close #2\n";

class Reader final : public ScriptServices, public ScriptReporter {
 public:
  explicit Reader(std::string directory) : library_(std::string(), std::move(directory)) {}

  void CallBuiltin(TScriptTask& task, int32_t id) override {
    // Err, which the engine's dispatch serves.
    if (id == builtin::kErr) return task.Stack().PushInteger(task.ErrorNumber());
    if (!library_.Call(task, id)) ql::fuzz::Fail("the reader called a built-in the library does not have");
    const int32_t error = task.ErrorNumber();
    if (error != 0 && error != kErrorInputPastEnd && error != kErrorOverflow && error != kErrorIntegerConversion &&
        error != kErrorOutOfStringSpace && error != kErrorIllegalCall)
      ql::fuzz::Fail("a read raised an error of another kind");
  }
  void CallDll(TScriptTask&) override { ql::fuzz::Fail("a library call"); }
  void SetEventHandler(TScriptTask&, uint8_t, uint32_t) override { ql::fuzz::Fail("an event handler"); }
  void ShowRunTimeError(const std::u16string&, const std::u16string&) override {}

 private:
  LanguageLibrary library_;
};

const std::vector<uint8_t>& ReaderImage() {
  static const std::vector<uint8_t> image = [] {
    compiler::CompileResult result;
    const compiler::DiskIncludeFiles files;
    compiler::CompileScript(kReader, result, "", "", files);
    if (result.errorCount != 0) ql::fuzz::Fail(result.errorText.c_str());
    return result.image;
  }();
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  static const ql::fuzz::ScratchFile file("input");
  file.Write(data, size);
  std::optional<CompiledScriptImage> image = CompiledScriptImage::Read(ReaderImage());
  Reader reader(file.Directory());
  TScriptTask task(std::move(*image), reader, &reader);
  task.History().Push(0, task.Variables().Top(), 0, task.CellBase(), 0);
  for (int slice = 0; slice < 100000 && task.State() == TScriptTask::kRunning; ++slice) task.Run();
  if (task.State() != TScriptTask::kEnded) ql::fuzz::Fail("the reader did not run to its end");
  return 0;
}
