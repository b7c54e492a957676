// The result documents: <Data> written from the model, and the directives
// that ask the host to connect or to change a module.
#include "cfgrunner/resultdocuments.h"

#include <algorithm>
#include <string_view>

#include "cfgrunner/configrunner.h"
#include "framework/configxml.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

void SetAttribute(pugi::xml_node node, const char* name, std::u16string_view value) {
  // The UTF-8 text is a temporary that lives to the end of the statement; pugixml copies it into
  // the document.
  node.append_attribute(name).set_value(Utf16ToUtf8(value).c_str());
}

pugi::xml_node AppendItem(pugi::xml_node data, std::u16string_view element) {
  // A pugi node is a light handle, so passing and returning it by value still changes the same
  // document.
  pugi::xml_node item = data.append_child("Item");
  SetAttribute(item, "Element", element);
  return item;
}

// A plain element goes back unless only changes are asked for and the
// description gave it this very value (letter case counts).
void WritePlainItem(pugi::xml_node data, const TConfigRunner& runner, const TConfigElement& element,
                    bool onlyChanged) {
  if (onlyChanged) {
    for (const TDataValue& given : runner.DataValues) {
      // The first given value with the element's name decides. Given 80 and still 80, nothing is
      // written; changed to 81, it is. An element with no given value is written as well.
      if (!element.SameName(given.Name)) continue;
      if (given.Value == element.Value) return;
      break;
    }
  }
  XmlAddItem(data, element.Name, element.Value.c_str());
}

void WriteKeyMap(pugi::xml_node data, const TConfigRunner& runner, const TConfigElement&) {
  // Without key data no item is written, whereas key data with an empty map gives an item without
  // entries.
  if (!runner.KeyData.Present) return;
  pugi::xml_node item = AppendItem(data, u"KeyMap");
  for (const KeyMapEntry& entry : runner.KeyData.KeyMap) {
    pugi::xml_node map = item.append_child("Map");
    SetAttribute(map, "pkey", ToString(entry.pkey));
    SetAttribute(map, "emkey", ToString(entry.emkey));
  }
}

void WriteKeyStrings(pugi::xml_node data, const TConfigRunner& runner, const TConfigElement& element) {
  if (!runner.KeyData.Present) return;
  for (const auto& [name, list] : {std::pair{u"KeyStrings", &runner.KeyData.KeyStrings},
                                   std::pair{u"GlobalKeyStrings", &runner.KeyData.GlobalKeyStrings}}) {
    // Both string lists share one element type, so the element's name picks the list. An element
    // with another name writes nothing.
    if (!element.SameName(name)) continue;
    pugi::xml_node item = AppendItem(data, name);
    for (const KeyStringEntry& entry : *list) {
      pugi::xml_node map = item.append_child("Map");
      SetAttribute(map, "pkey", ToString(entry.pkey));
      SetAttribute(map, "string", entry.string);
    }
  }
}

void WriteColourSchemes(pugi::xml_node data, const TConfigRunner& runner, const TConfigElement&) {
  if (!runner.ColourData.Present) return;
  pugi::xml_node item = AppendItem(data, u"ColourSchemeList");
  for (const ColourScheme& scheme : runner.ColourData.Schemes) {
    // Schemes in the other states are left out, with or without onlyChanged. If none qualifies,
    // the list item is still written, but empty.
    if (scheme.State != kSchemeChanged && scheme.State != kSchemeRemoved) continue;
    pugi::xml_node element = item.append_child("ColourScheme");
    SetAttribute(element, "Element", scheme.Name);
    SetAttribute(element, "operation", scheme.State == kSchemeRemoved ? u"delete" : u"update");
    // A removed scheme is sent as its name and the delete operation, without content.
    if (scheme.State == kSchemeChanged) WriteColourSchemeContent(element, scheme);
  }
}

void WriteHotspots(pugi::xml_node data, const TConfigRunner& runner, const TConfigElement&) {
  if (!runner.HotspotSettings.Present) return;
  // The file name becomes an item nested inside the Hotspots item, not an attribute of it.
  XmlAddItem(AppendItem(data, u"Hotspots"), u"filename", runner.HotspotSettings.FileName.c_str());
}

void WriteMouseMap(pugi::xml_node data, const TConfigRunner& runner, const TConfigElement&) {
  if (!runner.MouseData.Present) return;
  pugi::xml_node item = AppendItem(data, u"MouseMap");
  for (const MouseMapEntry& entry : runner.MouseData.Map.Entries()) {
    // An event without an action is the same as no entry, so it is not written.
    if (entry.action.type == kMouseActionNone) continue;
    pugi::xml_node map = item.append_child("Map");
    SetAttribute(map, "Event", entry.event.ToString());
    SetAttribute(map, "Action", entry.action.ToString());
  }
}

// Gives the types that are read but not written a row of their own; without one they would be
// written as plain values.
void WriteNothing(pugi::xml_node, const TConfigRunner&, const TConfigElement&) {}

// What each special type writes; every other type is a plain value. Key
// lists and attribute names are read, never written back.
struct TreeWriter {
  int32_t type;
  void (*write)(pugi::xml_node data, const TConfigRunner& runner, const TConfigElement& element);
};
// A type listed here takes no notice of onlyChanged: its writer decides from the data present in
// the runner. A new special type needs a row here, or its raw value goes out as a plain item.
constexpr TreeWriter kTreeWriters[] = {
    {kElementKeyList, &WriteNothing},           {kElementAttrNames, &WriteNothing},
    {kElementKeyMapList, &WriteKeyMap},         {kElementKeyStringList, &WriteKeyStrings},
    {kElementColourSchemeList, &WriteColourSchemes}, {kElementHotspots, &WriteHotspots},
    {kElementMouseMap, &WriteMouseMap},
};

pugi::xml_node NewResult(pugi::xml_document& document) { return document.append_child("Config"); }

}  // namespace

void TConfigRunner::WriteData(pugi::xml_node root, bool onlyChanged) const {
  pugi::xml_node data = root.append_child("Data");
  for (const TConfigElement& element : Elements) {
    // Stays null for a type without a row, which marks the element as plain.
    const TreeWriter* tree = nullptr;
    for (const TreeWriter& writer : kTreeWriters)
      if (writer.type == element.Type) tree = &writer;
    if (tree)
      tree->write(data, *this, element);
    else
      WritePlainItem(data, *this, element, onlyChanged);
  }
}

std::u16string WriteConfigResultXml(const TConfigRunner& runner, bool onlyChanged) {
  pugi::xml_document document;
  runner.WriteData(NewResult(document), onlyChanged);
  return XmlDocumentToString(document);
}

std::u16string WriteConnectResultXml(const TConfigRunner& runner, bool onlyChanged) {
  pugi::xml_document document;
  pugi::xml_node root = NewResult(document);
  runner.WriteData(root, onlyChanged);
  // The directive is an empty element; its presence beside the data is the request to connect.
  root.append_child("Directives").append_child("CommConnect");
  return XmlDocumentToString(document);
}

// The edits of the run do not go with a change of module.
std::u16string WriteChangeModuleXml(const TConfigRunner& runner) {
  pugi::xml_document document;
  // Created before the type is checked, so an unlisted module type gives a document with empty
  // Directives.
  pugi::xml_node directives = NewResult(document).append_child("Directives");
  const std::u16string_view type = runner.ModuleType;
  // Limits the element name built below to three known forms, such as ChangeEmul for Emul. The
  // test for an empty list has to precede the use of its first entry.
  if ((type == u"Emul" || type == u"Comms" || type == u"FXfer") && !runner.ModuleLists.empty()) {
    pugi::xml_node change = directives.append_child(Utf16ToUtf8(u"Change" + runner.ModuleType).c_str());
    SetAttribute(change, "ModuleName", runner.ModuleLists.front().Current);
  }
  return XmlDocumentToString(document);
}

int32_t CopyResultDocument(std::u16string_view document, char16_t* output, uint64_t outputSize) {
  // Sizes count UTF-16 units, not bytes, and include the closing zero: a document of 10 units
  // needs room for 11. If it does not fit, the output is left untouched, with no partial copy.
  if (!output || document.size() + 1 > outputSize) return TE_BUFFTOOSMALL;
  std::copy(document.begin(), document.end(), output);
  output[document.size()] = u'\0';
  return TE_OK;
}

}  // namespace ql::cfg
