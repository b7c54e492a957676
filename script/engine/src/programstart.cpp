#include "basicengine/programstart.h"

#include <string>
#include <vector>

#include "basicengine/enginelog.h"
#include "platform/shellexecute.h"
#include "script/builtinlist.h"
#include "script/scripterrors.h"
#include "text/utf16.h"

namespace ql::basic {
namespace {

// The show mode of Shell without one: shown normally.
constexpr int32_t kShowNormal = 5;

}  // namespace

int32_t RunProgram(std::string_view commandLine, int32_t /*showMode*/) {
  std::vector<std::string> words;
  for (const std::u16string& word : SplitCommandLineArguments(Latin1ToUtf16(commandLine))) {
    words.push_back(Utf16ToUtf8(word));
  }
  if (words.empty()) return script::kErrorShellFailed;
  return StartProgram(words, ProgramStart{.nullStreams = true}) == 0 ? 0 : script::kErrorShellFailed;
}

void CallShell(script::TScriptTask& task, int32_t id, bool programsAllowed) {
  const std::string commandLine = task.Stack().PopText();
  const int32_t show = id == script::builtin::kShellShow ? task.Stack().PopInteger() : kShowNormal;
  if (!programsAllowed) {
    WriteAlways(u"Refused for a script the host started: Shell " + Latin1ToUtf16(commandLine));
    return task.RaiseError(script::kErrorShellFailed);
  }
  if (const int32_t code = RunProgram(commandLine, show); code != 0) task.RaiseError(code);
}

}  // namespace ql::basic
