// The GUI session's configuration elements in the configuration XML: the
// keyboard map (100), the colours (101), the printer (102), the hotspots
// (103) and the mouse map (104) named, described and written out, the items
// of an edited document that belong to them taken back, and the "Link" node
// through which a configuration dialog reaches the session's window. Ids 0
// to 3 stay the session's.
#include <string>
#include <string_view>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "framework/configdirs.h"
#include "framework/configxml.h"
#include "framework/kernelerrors.h"
#include "framework/paths.h"
#include "gui/guisession.h"
#include "guiconfig/colourfile.h"
#include "guiconfig/colourschemexml.h"
#include "guiconfig/configelements.h"
#include "guiconfig/configitems.h"
#include "guiconfig/keyboardxml.h"
#include "guiconfig/mousemapxml.h"
#include "platform/shellfolders.h"
#include "text/utf16.h"

namespace ql {
namespace {

using guiconfig::AttributeIs;
using guiconfig::AttributeText;

constexpr char16_t kSchemePrefix[] = u"Colours_";
constexpr char16_t kCustomSection[] = u"Colours_(custom)";

int32_t Flag(bool on) { return on ? 1 : 0; }

// Where the keyboard pictures lie: they are shipped data, in the product's
// folder of the installation's data folder (where the global configuration
// directory points unless a setting moves it).
std::u16string KeyboardPictureFolder(const TConfigDirs& dirs) {
  return AddTrailingSlash(GetShellFolder(CSIDL_COMMON_APPDATA)) + dirs.ProductPath();
}

}  // namespace

// ---- what an id names ------------------------------------------------------

int32_t TGuiSession::GetConfigElementInfo(int32_t id, ConfigElementInfo& info) {
  if (!guiconfig::IsGuiConfigElement(id)) return TSession::GetConfigElementInfo(id, info);
  const guiconfig::ConfigElementNames names = guiconfig::ElementNames(id);
  info = {names.name, nullptr, names.moduleType};
  return TE_OK;
}

std::u16string TGuiSession::WriteConfigSchema(pugi::xml_node config, int32_t id) {
  if (!guiconfig::IsGuiConfigElement(id)) return TSession::WriteConfigSchema(config, id);
  guiconfig::WriteElementSchema(config, id);
  return {};
}

void TGuiSession::WriteConfigData(pugi::xml_node config, int32_t id) {
  switch (id) {
    case guiconfig::kKeyMapElement: WriteKeyboardData(config.append_child("Data")); break;
    case guiconfig::kColoursElement: WriteColoursData(config.append_child("Data")); break;
    case guiconfig::kPrinterElement: WritePrinterData(config.append_child("Data")); break;
    case guiconfig::kHotspotsElement: WriteHotspotsData(config.append_child("Data")); break;
    case guiconfig::kMouseMapElement: WriteMouseMapData(config.append_child("Data")); break;
    default: TSession::WriteConfigData(config, id); break;
  }
}

void TGuiSession::WriteLinkInfo(pugi::xml_node config) {
  guiconfig::WriteWindowLink(config, reinterpret_cast<uintptr_t>(GetWindowHandle()), kTermWinMsgKernelMessage);
}

void TGuiSession::RefreshWindow() {
  if (window_) window_->ApplySettings();
}

void TGuiSession::OnVectorLinesChanged() {
  if (window_) window_->InvalidateVectorBand();
}

// ---- the data written out --------------------------------------------------

void TGuiSession::WriteEmulationKeys(pugi::xml_node data) {
  const EmKeyListEntry* entries = nullptr;
  int32_t count = 0;
  if (EmGetKeyList(&entries, &count) != TE_OK) count = 0;
  guiconfig::WriteEmulationKeysItem(data, entries, count);
}

void TGuiSession::WriteKeyboardData(pugi::xml_node data) {
  XmlAddItemInt(data, u"numpadshift", Flag(guiProperties_->numpadshift));
  XmlAddItemInt(data, u"numpad", guiProperties_->numpad);
  XmlAddItemInt(data, u"capslock", guiProperties_->capslock);
  XmlAddItemInt(data, u"UseOldKeymap", Flag(guiGlobalProperties_->UseOldKeymap));
  XmlAddItem(data, u"Keyboard", guiGlobalProperties_->Keyboard.c_str());
  XmlAddItem(data, u"KdfPath", KeyboardPictureFolder(ConfigDirs()).c_str());
  XmlAddItem(data, u"EmName", Properties().EmulationId.c_str());
  XmlAddItemInt(data, u"EmKbLang", guiProperties_->EmKbLang);
  XmlAddItemInt(data, u"PCKbLang", guiProperties_->PCKbLang);
  guiconfig::WriteKeyMapItem(data, guiconfig::ReadEmulationKeyMap(Emulation()));
  guiconfig::WritePhysicalKeysItem(data, *keyNames_);
  WriteEmulationKeys(data);
  guiconfig::WriteKeyStringsItem(data, u"KeyStrings", keyboard_->KeyStrings(Keyboard::List::kEmulation));
  guiconfig::WriteKeyStringsItem(data, u"GlobalKeyStrings", keyboard_->KeyStrings(Keyboard::List::kGlobal));
}

void TGuiSession::WriteColoursData(pugi::xml_node data) {
  XmlAddItem(data, u"ColourSchemeList", nullptr);
  pugi::xml_node list = data.last_child();
  // The session's own scheme first: the one in force, or the one its
  // configuration file keeps while a named scheme is in force.
  if (attrMap_->IsCustomScheme()) {
    guiconfig::WriteColourSchemeXml(list, *attrMap_, kCustomScheme);
  } else {
    AttrMap custom(static_cast<AttrMapOwner*>(this));
    custom.LoadScheme(ConfigFile(), kCustomSection);
    guiconfig::WriteColourSchemeXml(list, custom, kCustomScheme);
  }
  for (const std::u16string& name : guiconfig::NamedSchemes(attrMap_->ColourStoreKind(), colourFile_)) {
    AttrMap scheme(static_cast<AttrMapOwner*>(this));
    scheme.LoadScheme(colourFile_, kSchemePrefix + name);
    guiconfig::WriteColourSchemeXml(list, scheme, name);
  }
  guiconfig::WriteAttrNames(data, *attrMap_);

  const CellAttr normal = attrMap_->NormalAttribute();
  XmlAddItem(data, u"CurrScheme", attrMap_->SchemeName().c_str());
  XmlAddItemInt(data, u"FeaturesUsed", attrMap_->FeaturesUsed());
  XmlAddItemInt(data, u"NormalColour", normal.colour1 * 256 + normal.colour2);
  XmlAddItemInt(data, u"DisplayMode", attrMap_->DisplayMode());
  XmlAddItemInt(data, u"EnableBlink", Flag(guiProperties_->BlinkEm));
  XmlAddItemInt(data, u"EnableBlinkCfg", Flag(guiProperties_->BlinkCfg));
  XmlAddItemInt(data, u"EnableInvis", Flag(guiProperties_->InvisEm));
  XmlAddItemInt(data, u"EnableInvisCfg", Flag(guiProperties_->InvisCfg));
  XmlAddItemInt(data, u"MergeBoxes", Flag(guiProperties_->MergeBoxes));
  XmlAddItemInt(data, u"BoxStyle", guiProperties_->BoxStyle);
}

void TGuiSession::WritePrinterData(pugi::xml_node data) {
  std::u16string printer;
  printMngr_->Printer.WriteText(printer);
  XmlAddItem(data, u"Printer", printer.c_str());
}

void TGuiSession::WriteHotspotsData(pugi::xml_node data) {
  XmlAddItem(data, u"Hotspots", nullptr);
  pugi::xml_node hotspots = data.last_child();
  XmlAddItem(hotspots, u"filename", Properties().HSFile.c_str());
  XmlAddItem(hotspots, u"directory", ConfigDirs().Directory(TConfigDirs::kUserConfigDir).c_str());
  XmlAddItem(hotspots, u"emulation", Properties().EmulationId.c_str());
  guiconfig::WriteKeyMapItem(data, guiconfig::ReadEmulationKeyMap(Emulation()));
  guiconfig::WritePhysicalKeysItem(data, *keyNames_);
  WriteEmulationKeys(data);
}

void TGuiSession::WriteMouseMapData(pugi::xml_node data) {
  WriteEmulationKeys(data);
  if (window_) guiconfig::WriteMouseMapItem(data, window_->Mouse());
}

// ---- the items taken back --------------------------------------------------

bool TGuiSession::ApplyConfigXml(pugi::xml_node item) {
  const std::string_view element = item.attribute("Element").value();
  if (element == "KeyMap") {
    guiconfig::InstallEmulationKeyMap(Emulation(), guiconfig::KeyMapTableOf(item));
  } else if (element == "KeyStrings") {
    guiconfig::ApplyKeyStrings(item, *keyboard_, Keyboard::List::kEmulation);
  } else if (element == "GlobalKeyStrings") {
    guiconfig::ApplyKeyStrings(item, *keyboard_, Keyboard::List::kGlobal);
  } else if (element == "ColourSchemeList") {
    ApplyColourSchemeList(item);
  } else if (element == "CurrScheme") {
    SelectColourScheme(AttributeText(item, "Value"));
  } else if (element == "MouseMap") {
    if (window_) guiconfig::ApplyMouseMap(item, window_->Mouse());
  } else if (element == "Hotspots") {
    ApplyHotspotFile(item);
  } else {
    return false;
  }
  return true;
}

void TGuiSession::ApplyHotspotFile(pugi::xml_node item) {
  for (const pugi::xml_node child : item.children("Item")) {
    if (!AttributeIs(child, "Element", "filename")) continue;
    // An empty name would make the directory itself the hotspot file.
    const std::u16string file = AttributeText(child, "Value");
    if (!file.empty()) SetHotspotFile(file);
  }
  UpdateHotspots();
  if (window_) window_->OnRepaintAll();
}

void TGuiSession::ApplyColourSchemeList(pugi::xml_node item) {
  for (const pugi::xml_node scheme : item.children("ColourScheme")) {
    const std::u16string name = AttributeText(scheme, "Element");
    if (AttributeIs(scheme, "operation", "delete")) {
      DeleteColourScheme(name);
    } else if (AttributeIs(scheme, "operation", "update")) {
      UpdateColourScheme(name, scheme);
    }
  }
}

void TGuiSession::UpdateColourScheme(const std::u16string& name, pugi::xml_node scheme) {
  AttrMap copy(*attrMap_);
  copy.RenameScheme(name);
  guiconfig::ReadColourSchemeXml(scheme, copy);
  if (name == kCustomScheme) {
    // While the emulation reads the normal colours, entry 0 decides them,
    // as when a scheme is loaded.
    if (normalColourLock_) {
      const AttrColour entry = copy.GetAttrColour(0);
      copy.SetNormalColours(CellAttr{0, static_cast<uint8_t>(copy.FindColourNumber(entry.background)),
                                     static_cast<uint8_t>(copy.FindColourNumber(entry.foreground))});
    }
    const CellAttr oldNormal = attrMap_->NormalAttribute();
    *attrMap_ = copy;
    if (window_) window_->ReplaceAttribute(attrMap_->NormalAttribute(), oldNormal);
    std::u16string schemeName = name;
    AskEmulation(kEmMsgDefaultAttribute, 0, schemeName.data());
    if (window_) window_->RefreshColours();
    return;
  }
  // A name that would change the colour file's layout is not stored.
  if (!guiconfig::IsStorableSchemeName(name)) return;
  guiconfig::SaveNamedScheme(copy, colourFile_, name);
}

void TGuiSession::DeleteColourScheme(const std::u16string& name) {
  if (!guiconfig::IsStorableSchemeName(name)) return;
  guiconfig::DeleteNamedScheme(attrMap_->ColourStoreKind(), colourFile_, name);
}

}  // namespace ql
