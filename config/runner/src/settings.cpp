/*
 * Registers the tab control class and holds one module-wide macro assist flag, read from the ini
 * file that the root node's IniFile attribute names.
 */
#include "cfgrunner/settings.h"

#include <string>

#include "cfgrunner/xmlnodes.h"
#include "framework/inicache.h"
#include "platform/dialogs.h"

namespace ql::cfg {
namespace {

bool macroAssist = false;

}  // namespace

void InitConfigControls() {
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
}

void ReadMacroAssistSetting(pugi::xml_node root) {
  const std::u16string iniFile = AttributeText(root, "IniFile");
  // Without a file name the flag keeps its earlier value, false at the start.
  if (iniFile.empty()) return;
  macroAssist = IniReadInt(u"qln4cfg", u"MacroAssist", 0, iniFile.c_str()) != 0;
}

bool MacroAssistEnabled() { return macroAssist; }

}  // namespace ql::cfg
