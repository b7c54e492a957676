// Settings of the configuration module that live from one run to the next:
// whether the macro assistant is offered, and the common controls.
#pragma once

#include <pugixml.hpp>

namespace ql::cfg {

// The families of common controls the dialogs use.
void InitConfigControls();
// A description's root whose "IniFile" attribute names a file sets the
// switch from key "MacroAssist" of section "qln4cfg" of that file (not 0:
// on; missing: off); a root without one leaves the switch as it was.
void ReadMacroAssistSetting(pugi::xml_node root);
// The macro assistant's buttons are offered; off until a run turns it on.
bool MacroAssistEnabled();

}  // namespace ql::cfg
