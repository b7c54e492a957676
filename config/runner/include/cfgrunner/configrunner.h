// The model of one configuration run: what the configuration description
// (a ConfigXML document of one session module) holds, read into settings,
// forms, data values, module lists and the special data trees, which the
// dialogs edit in place and the result documents are written from.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "cfgrunner/charmaprecord.h"
#include "cfgrunner/colourdata.h"
#include "cfgrunner/configelement.h"
#include "cfgrunner/configform.h"
#include "cfgrunner/keydata.h"
#include "guimouse/mousemap.h"
#include "platform/messages.h"

namespace ql::cfg {

// A plain value of <Data>.
struct TDataValue {
  std::u16string Name;
  std::u16string Value;
};

struct TModuleListEntry {
  std::u16string Name;
  std::u16string Description;
};

// The modules of one kind that may be chosen, and the one in use.
struct TModuleList {
  std::u16string Type;
  std::u16string Current;
  std::vector<TModuleListEntry> Modules;
};

struct TConfigGroup {
  std::u16string Name;
  bool Expanded = false;
  bool Hidden = false;
  std::u16string HelpFile;
  std::u16string HelpId;
  // The runner's help file when the group was read.
  std::u16string HelpPrefix;
};

struct THotspotSettings {
  bool Present = false;
  std::u16string FileName;
  std::u16string Directory;
  std::u16string Emulation;
};

struct TMouseData {
  TMouseData() { Map.Clear(); }
  bool Present = false;
  // Empty until the description's bindings are read.
  MouseMap Map;
};

// The SSH key files the host's key folder holds.
struct TKeyFiles {
  std::u16string Folder;
  // Sorted by their UTF-16 units.
  std::vector<std::u16string> Names;
};
// The regular files of the folder (through links), hidden ones (names
// beginning ".") left out, by their UTF-16 units; none when it cannot be
// read.
std::vector<std::u16string> ListKeyFiles(const std::u16string& folder);

class TConfigRunner {
 public:
  TConfigRunner() = default;
  // Forms point back at their runner.
  TConfigRunner(const TConfigRunner&) = delete;
  TConfigRunner& operator=(const TConfigRunner&) = delete;

  // Fills the model from a description whose root is <Config> (ECfgError
  // otherwise, or when a part of it is malformed), then asks the host for
  // its SSH key folder and lists it.
  void LoadDocument(const pugi::xml_document& document);
  // The text read as ParseConfigXml reads it, then LoadDocument.
  void LoadXmlText(std::u16string_view text);
  // Every plain data value becomes the current value of the element of its
  // name; a value without an element gets a text element of its own.
  void AddMissingElements();
  // The first element or form of the name (folding A to Z); null for none.
  TConfigElement* FindElement(std::u16string_view name);
  const TConfigElement* FindElement(std::u16string_view name) const;
  TConfigForm* FindForm(std::u16string_view name);
  // The property dialog on the form (null: the generated default form)
  // over the parent: 1 OK, 2 Cancel, 4901 OK and connect, 4900 change
  // module; 0 when there is no default form.
  int32_t RunPropertyDialog(TConfigForm* form, HWND parent);

  // A link request to the host's window (message LinkMessage to
  // LinkWindow, a LinkRequest of the three at lParam) and its answer; 0
  // unsent without a link, or when the link's window is not a window of
  // this process (the request carries addresses).
  int64_t SendLinkMessage(int32_t type, uint64_t value, void* data) const;
  // LinkWindow as a window handle (null without a link).
  HWND LinkWindowHandle() const;

  // Appends <Data> with the items of the model to the result's root:
  // plain elements (with onlyChanged, those whose value differs from the
  // description's), and each special tree the description carried.
  void WriteData(pugi::xml_node root, bool onlyChanged) const;

  std::u16string StartForm;
  std::u16string ModuleType;
  std::u16string IniFile;
  std::u16string LangId;
  std::u16string LangDir;
  std::vector<TConfigElement> Elements;
  std::list<TConfigForm> Forms;
  std::vector<TDataValue> DataValues;
  std::vector<TModuleList> ModuleLists;
  TKeyData KeyData;
  ColourMapDescription ColourData;
  std::vector<TConfigGroup> Groups;
  std::vector<CharMapRecord> CharacterMaps;
  THotspotSettings HotspotSettings;
  TMouseData MouseData;
  std::u16string BaseFile;
  std::u16string HelpFile;
  std::u16string TopicName;
  // The host's window (its low 32 bits) and message; 0 until <Link>.
  uint32_t LinkWindow = 0;
  uint32_t LinkMessage = 0;
  // From the last <ModuleList>.
  bool Connected = false;
  TKeyFiles KeyFiles;

 private:
  // The readers of the root's children, by tag.
  void LoadElementDefs(pugi::xml_node dtd);
  void LoadGroups(pugi::xml_node groups);
  void LoadForms(pugi::xml_node forms);
  void LoadData(pugi::xml_node data);
  void LoadModuleList(pugi::xml_node list);
  void LoadHelp(pugi::xml_node help);
  void LoadLink(pugi::xml_node link);
  // The readers of <Data>'s items, by their element's type.
  void LoadKeyList(pugi::xml_node item, std::u16string_view name);
  void LoadKeyMap(pugi::xml_node item, std::u16string_view name);
  void LoadKeyStrings(pugi::xml_node item, std::u16string_view name);
  void LoadColourSchemes(pugi::xml_node item, std::u16string_view name);
  void LoadAttributeNames(pugi::xml_node item, std::u16string_view name);
  void LoadHotspots(pugi::xml_node item, std::u16string_view name);
  void LoadMouseMap(pugi::xml_node item, std::u16string_view name);
  // Request 123, and the folder's key files.
  void LoadKeyFiles();
};

}  // namespace ql::cfg
