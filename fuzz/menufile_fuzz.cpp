// The menu file "menu.mnu" from arbitrary bytes: reading gives the three
// built-in definitions first and no command item without its command;
// saving what was read and reading it again gives the same definitions.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/menuconfig.h"
#include "fuzzfail.h"
#include "scratchfile.h"

namespace ql::fuzz {
namespace {

bool CommandsResolved(const std::vector<desktop::TMenuItem>& items) {
  for (const desktop::TMenuItem& item : items) {
    if (item.ActionId > 0 && !item.Command) return false;
    if (!CommandsResolved(item.Children)) return false;
  }
  return true;
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile input("menu.mnu");
  static const ScratchFile saved("saved.mnu");
  input.Write(data, size);
  desktop::TMenuConfig first;
  first.LoadFile(input.Path());
  const std::vector<desktop::TMenuDefinition>& definitions = first.Definitions();
  if (definitions.size() < 3 || definitions[0].DefnName != desktop::kMainMenuName ||
      definitions[1].DefnName != desktop::kPopupMenuName || definitions[2].DefnName != desktop::kMainToolbarName)
    Fail("the built-in definitions are not first");
  for (size_t i = 0; i < 3; ++i)
    if (definitions[i].DefnUserDefined || definitions[i].DefnType != static_cast<int32_t>(i))
      Fail("a built-in definition of the wrong type or marked the user's");
  for (const desktop::TMenuDefinition& definition : definitions)
    if (!CommandsResolved(definition.Items)) Fail("a command item without its command");

  first.SaveFile(saved.Path());
  desktop::TMenuConfig second;
  second.LoadFile(saved.Path());
  if (second.Definitions() != definitions) Fail("saving and reading again changed the definitions");
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
