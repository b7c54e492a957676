// The GUI session's hotspot definitions: loaded from the emulation's
// section of the session's hotspot file after a configuration load, after
// an emulation change and when a client names another file (the
// configuration XML, kernel/gui/config), gone before an emulation change,
// and changed by modules and hosts at run time (kernel message 14, which
// ProcessMessage passes to HotSpots::Command).
#include <optional>
#include <vector>

#include "api/records.h"
#include "display/display.h"
#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "gui/guisession.h"
#include "guiconfig/hotspotkeynames.h"
#include "guiconfig/keyboardxml.h"
#include "text/utf16.h"

namespace ql {
namespace {

// The file kind of the session's hotspot file.
constexpr int32_t kHotspotFileKind = 5;

}  // namespace

void TGuiSession::UpdateHotspots() {
  // The file is read anew: the configuration's hotspot editor may have
  // written it moments ago, and the cache looks at a file's contents again
  // only every few seconds.
  const std::u16string file = GetFileName(kHotspotFileKind);
  IniCacheReload(file.c_str());
  hotspots_.Load(file.c_str(), Emulation().GetModuleName().c_str());
  hotspots_.Sort();
  if (!hotspots_.NeedsKeyConversion()) return;
  // Without the emulation's key map and key list the key numbers stay as
  // they are.
  const std::optional<std::vector<EmKeyMapEntry>> keyMap = guiconfig::ReadEmulationKeyMap(Emulation());
  const EmKeyListEntry* entries = nullptr;
  int32_t count = 0;
  if (!keyMap || EmGetKeyList(&entries, &count) != TE_OK) return;
  hotspots_.ConvertKeyNumbers(guiconfig::HotspotKeyNames(keyNames_->KeyCodes(), *keyMap, entries, count));
  hotspots_.SetModified();
}

const ScreenImage* TGuiSession::HotspotScreen() const { return window_ ? &Display().Image() : nullptr; }

void TGuiSession::RepaintAllHotspots() {
  if (window_) window_->OnRepaintAll();
}

}  // namespace ql
