#include "framework/propertymetadata.h"

#include <algorithm>
#include <string_view>

#include "framework/configxml.h"
#include "framework/kernelerrors.h"
#include "framework/propertyset.h"
#include "framework/propertytextlist.h"
#include "text/utf16.h"

namespace ql {

namespace {

// Attribute name="value" and one blank.
void AddAttribute(std::u16string& line, std::u16string_view name, std::u16string_view value) {
  line += name;
  line += u"=\"";
  line += XmlEscape(value);
  line += u"\" ";
}

// The attribute when its text is not empty.
void AddText(std::u16string& line, std::u16string_view name, const char16_t* value) {
  if (!ql::View(value).empty()) AddAttribute(line, name, ql::View(value));
}

// The attribute with the value 1 when the flag is set.
void AddFlag(std::u16string& line, std::u16string_view name, uint32_t flags, uint32_t flag) {
  if (flags & flag) AddAttribute(line, name, u"1");
}

std::u16string ElementLine(const TPropertyDef& definition) {
  std::u16string line = u"    <Element ";
  AddAttribute(line, u"Name", ql::View(definition.name));
  AddAttribute(line, u"Type", ql::View(definition.typeName));
  AddFlag(line, u"hidden", definition.metadataFlags, kPropMetaHidden);
  AddText(line, u"strings", definition.strings);
  AddText(line, u"values", definition.values);
  AddText(line, u"Min", definition.min);
  AddText(line, u"Max", definition.max);
  AddText(line, u"descr", definition.description);
  if (definition.maxLength != 0) AddAttribute(line, u"max_length", ql::ToString(definition.maxLength));
  AddText(line, u"group", definition.dialogGroup);
  AddFlag(line, u"rdonly", definition.metadataFlags, kPropMetaReadOnly);
  AddFlag(line, u"password", definition.metadataFlags, kPropMetaPassword);
  AddFlag(line, u"macro_assist", definition.metadataFlags, kPropMetaMacroAssist);
  AddFlag(line, u"cencoded", definition.storeFlags, kPropStoreEscaped);
  AddFlag(line, u"allow_emkeys", definition.metadataFlags, kPropMetaEmulationKeys);
  AddText(line, u"help_file", definition.helpFile);
  AddText(line, u"help_id", definition.helpId);
  line += u" />\n";
  return line;
}

std::u16string CharSetLine(std::u16string_view charSet, std::u16string_view group) {
  std::u16string line = u"    <Element ";
  AddAttribute(line, u"Name", u"cmap_" + std::u16string(charSet));
  AddAttribute(line, u"descr", charSet);
  AddAttribute(line, u"Type", u"charset");
  AddAttribute(line, u"group", group);
  line += u"/>\n";
  return line;
}

std::u16string DialogGroupLine(const TPropertyDialogGroup& group) {
  std::u16string line = u"    <Group ";
  AddAttribute(line, u"Name", ql::View(group.name));
  AddAttribute(line, u"expanded", ql::ToString(group.expanded));
  AddAttribute(line, u"hidden", ql::ToString(group.hidden));
  AddText(line, u"help_file", group.helpFile);
  AddText(line, u"help_id", group.helpId);
  line += u" />\n";
  return line;
}

std::u16string CharSetGroupLine(std::u16string_view path) {
  std::u16string line = u"<Group ";
  AddAttribute(line, u"Name", path);
  AddAttribute(line, u"expanded", u"0");
  AddAttribute(line, u"hidden", u"0");
  line += u"/>\n";
  return line;
}

}  // namespace

std::u16string PropertyMetadataXml(const TPropertySet& set) {
  std::u16string xml = u"  <Help help_file=\"" + XmlEscape(set.HelpFile()) + u"\"/>\n";
  xml += u"  <DTD>\n";
  std::u16string charSetGroup;
  for (const TPropertyDef& definition : set.Definitions()) {
    if (definition.kind != kPropCharSetList) {
      xml += ElementLine(definition);
      continue;
    }
    charSetGroup = std::u16string(ql::View(definition.dialogGroup)) + u".Character Sets";
    for (const std::u16string_view charSet : ql::SplitCommaList(ql::View(definition.strings))) {
      xml += CharSetLine(charSet, charSetGroup);
    }
  }
  xml += u"  </DTD>\n";
  if (!set.DialogGroups().empty()) {
    xml += u"  <Groups>\n";
    for (const TPropertyDialogGroup& group : set.DialogGroups()) xml += DialogGroupLine(group);
    if (!charSetGroup.empty()) xml += CharSetGroupLine(charSetGroup);
    xml += u"  </Groups>\n";
  }
  return xml;
}

int32_t TPropertySet::WriteMetadataXML(char16_t* buffer, uint64_t capacity, uint64_t* needed) const {
  const std::u16string xml = PropertyMetadataXml(*this);
  const uint64_t need = xml.size() + 1;
  if (needed) *needed = need;
  if (!buffer || capacity < need) return TE_BUFFTOOSMALL;
  std::copy(xml.begin(), xml.end(), buffer);
  buffer[xml.size()] = u'\0';
  return TE_OK;
}

}  // namespace ql
