// Dialog 137 of the hotspot editor: the name a set is saved under.
#pragma once

#include <string>
#include <string_view>

#include "platform/dialogs.h"

namespace ql::cfg {

struct HotspotConfigState;

struct HotspotSetName {
  HotspotConfigState* owner;
  std::u16string name;
};

// A name the hotspot file can hold as a section and read back: not empty,
// no "[" or "]".
bool IsReadableSetName(std::u16string_view name);
// Dialog 137 over the owner on the name proposed; on IDOK the name is the
// one entered.
INT_PTR RunHotspotSetName(HWND owner, HotspotSetName& setName);

}  // namespace ql::cfg
