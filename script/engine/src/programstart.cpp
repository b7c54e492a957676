#include "basicengine/programstart.h"

#include <string>
#include <vector>

#include "basicengine/enginelog.h"
#include "platform/shellexecute.h"
#include "script/scriptstring.h"
#include "text/utf16.h"

namespace ql::basic {
namespace {

constexpr int32_t kShell = 2076;
constexpr int32_t kShellShow = 2077;
// The show mode of Shell without one: shown normally.
constexpr int32_t kShowNormal = 5;

}  // namespace

int32_t RunProgram(std::string_view commandLine, int32_t /*showMode*/) {
  std::vector<std::string> words;
  for (const std::u16string& word : SplitCommandLineArguments(Latin1ToUtf16(commandLine))) {
    words.push_back(Utf16ToUtf8(word));
  }
  if (words.empty()) return kShellFailed;
  return StartProgram(words, ProgramStart{.nullStreams = true}) == 0 ? 0 : kShellFailed;
}

bool CallShell(script::TScriptTask& task, int32_t id, bool programsAllowed) {
  if (id != kShell && id != kShellShow) return false;
  script::ScriptString* line = task.Stack().PopString();
  const std::string commandLine(script::TextOf(line));
  script::ScriptString::Release(line);
  const int32_t show = id == kShellShow ? task.Stack().PopInteger() : kShowNormal;
  if (!programsAllowed) {
    WriteAlways(u"Refused for a script the host started: Shell " + Latin1ToUtf16(commandLine));
    task.RaiseError(kShellFailed);
    return true;
  }
  if (const int32_t code = RunProgram(commandLine, show); code != 0) task.RaiseError(code);
  return true;
}

}  // namespace ql::basic
