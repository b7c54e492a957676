// The mouse map's text forms and its section "Mouse" on arbitrary input:
// an event or action read from any text writes a form that reads back to
// itself, and a configuration file of any content loads bindings that
// survive a save and a load.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/inicache.h"
#include "framework/profilestore.h"
#include "fuzzfail.h"
#include "guimouse/mousemap.h"
#include "scratchfile.h"
#include "text/utf16.h"

namespace ql::fuzz {

namespace {

void CheckTextForms(const std::u16string& text) {
  const MouseEvent event = MouseEvent::Parse(text);
  if (event.type < kMouseNone || event.type > kMouseLastEventType) Fail("an event type out of range");
  const MouseEvent again = MouseEvent::Parse(event.ToString());
  if (!again.SameKey(event) || again.ToString() != event.ToString()) Fail("an event text did not read back");
  const MouseAction action = MouseAction::Parse(text);
  if (action.type < kMouseActionNone || action.type > kMouseLastActionType) Fail("an action type out of range");
  if (!(MouseAction::Parse(action.ToString()) == action)) Fail("an action text did not read back");
}

MouseMap LoadFrom(const std::u16string& path) {
  IniCacheReload(path.c_str());
  TProfileStore store(kProfileStoreIni);
  store.Open(path, false);
  MouseMap map;
  map.Load(store);
  return map;
}

// Every binding the saved file gives back is one the file held (the map
// keeps the bindings of one event in file order; a file holds one value
// per event); without any that was not of type 0 the defaults come back.
void CheckSaveAndLoad(const MouseMap& loaded, const ScratchFile& saved) {
  TProfileStore store(kProfileStoreIni);
  store.Open(saved.Path(), false);
  loaded.Save(store);
  IniCacheFlush(saved.Path().c_str());
  const MouseMap reloaded = LoadFrom(saved.Path());
  bool anyBound = false;
  for (const MouseMapEntry& entry : loaded.Entries()) anyBound = anyBound || entry.action.type != kMouseActionNone;
  if (!anyBound) {
    if (reloaded.Entries().size() != MouseMap().Entries().size()) Fail("the defaults did not come back");
    return;
  }
  for (const MouseMapEntry& entry : reloaded.Entries()) {
    bool held = false;
    for (const MouseMapEntry& original : loaded.Entries())
      held = held || (original.event.SameKey(entry.event) && original.action == entry.action);
    if (!held || entry.action.type == kMouseActionNone) Fail("a saved binding came back changed");
  }
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile file("mouse.qlc");
  static const ScratchFile saved("saved.qlc");
  CheckTextForms(Latin1ToUtf16(std::string(reinterpret_cast<const char*>(data), size)));
  file.Write(data, size);
  saved.Write(nullptr, 0);
  CheckSaveAndLoad(LoadFrom(file.Path()), saved);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
