#include "cfgrunner/settings.h"

#include <string>

#include "framework/inicache.h"
#include "platform/dialogs.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

bool macroAssist = false;

// An attribute of the root, its name compared without regard to case.
std::u16string Attribute(pugi::xml_node node, std::string_view name) {
  for (const pugi::xml_attribute attribute : node.attributes())
    if (EqualsNoCaseA(attribute.name(), name)) return Utf8ToUtf16(attribute.value());
  return {};
}

}  // namespace

void InitConfigControls() {
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
}

void ReadMacroAssistSetting(pugi::xml_node root) {
  const std::u16string iniFile = Attribute(root, "IniFile");
  if (iniFile.empty()) return;
  macroAssist = IniReadInt(u"qln4cfg", u"MacroAssist", 0, iniFile.c_str()) != 0;
}

bool MacroAssistEnabled() { return macroAssist; }

}  // namespace ql::cfg
