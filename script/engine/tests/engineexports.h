// The eight exports of bin/qln4basic.so, bound by name on the module loaded
// once for the test process, as the kernel binds them.
#pragma once

#include <cstdint>
#include <string>

#include "api/pluginexports.h"

namespace ql::basic::test {

struct EngineExports {
  HMODULE module = nullptr;
  // The kernel without terminal window, loaded but not initialised: the
  // scripts' clients bind on it and have no session.
  HMODULE kernel = nullptr;
  seScriptEngineInitialiseFn initialise = nullptr;
  seScriptEngineFinaliseFn finalise = nullptr;
  seOpenScriptFn open = nullptr;
  seRunScriptFn run = nullptr;
  seCancelScriptFn cancel = nullptr;
  seRunIDEFn runIde = nullptr;
  seShowIDEWindowFn showIde = nullptr;
  seScriptSendMessageFn send = nullptr;

  // Opens a script text on the kernel, with no window and no session.
  void* OpenText(const std::string& text, const std::string& caption = "test") const;
  int32_t StateOf(void* script) const;
  // Slices until the script leaves state 2 or the bound is reached; the
  // number of slices that answered.
  int32_t RunToEnd(void* script, int32_t bound = 100000) const;
};

// The module's exports; the first call loads the module and initialises
// it twice, keeping both answers.
const EngineExports& Engine();
void* FirstInitialisation();
void* SecondInitialisation();
// All the engine has traced so far.
std::string EngineTrace();

}  // namespace ql::basic::test
