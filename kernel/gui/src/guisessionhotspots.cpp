// The GUI session's hotspot definitions: loaded from the emulation's
// section of the session's hotspot file after a configuration load, after
// an emulation change and when a client names another file, gone before an
// emulation change, and changed by modules and hosts at run time (kernel
// message 14, which ProcessMessage passes to HotSpots::Command).
#include <map>
#include <string_view>

#include "api/records.h"
#include "display/display.h"
#include "framework/kernelerrors.h"
#include "gui/guisession.h"
#include "text/utf16.h"

namespace ql {
namespace {

// The file kind of the session's hotspot file.
constexpr int32_t kHotspotFileKind = 5;

}  // namespace

void TGuiSession::UpdateHotspots() {
  hotspots_.Load(GetFileName(kHotspotFileKind).c_str(), Emulation().GetModuleName().c_str());
  hotspots_.Sort();
  if (!hotspots_.NeedsKeyConversion()) return;
  // Without the emulation's key list the key numbers stay as they are.
  const EmKeyListEntry* entries = nullptr;
  int32_t count = 0;
  if (EmGetKeyList(&entries, &count) != TE_OK) return;
  std::map<int32_t, std::u16string> keyNames;
  for (int32_t index = 0; index < count; ++index) {
    if (entries[index].name) keyNames.emplace(entries[index].id, std::u16string(View(entries[index].name)));
  }
  hotspots_.ConvertKeyNumbers(keyNames);
  hotspots_.SetModified();
}

bool TGuiSession::ApplyConfigXml(pugi::xml_node item) {
  if (std::string_view(item.attribute("Element").value()) != "Hotspots") return false;
  for (const pugi::xml_node child : item.children("Item")) {
    if (std::string_view(child.attribute("Element").value()) != "filename") continue;
    const std::u16string file = Utf8ToUtf16(child.attribute("Value").value());
    if (!file.empty()) SetHotspotFile(file);
  }
  UpdateHotspots();
  if (window_) window_->OnRepaintAll();
  return true;
}

const ScreenImage* TGuiSession::HotspotScreen() const { return window_ ? &Display().Image() : nullptr; }

void TGuiSession::RepaintAllHotspots() {
  if (window_) window_->OnRepaintAll();
}

}  // namespace ql
